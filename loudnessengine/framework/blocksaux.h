#ifndef LOUDNESSENGINE_FRAMEWORK_BLOCKSAUX_H
#define LOUDNESSENGINE_FRAMEWORK_BLOCKSAUX_H

#include <vector>

class AFBlockAdminBase;
class AlgoBase;

// Runs the sample-rate pass and the lifecycle passes over an algorithm's
// blocks. Every listed id must hold a block.
class BlocksAux
{
public:
    explicit BlocksAux(AFBlockAdminBase *algorithm);

    void SetSampleRate(double rate);
    void Prepare(const std::vector<int> &sequence);
    void Start(const std::vector<int> &sequence);
    void Confirm(const std::vector<int> &sequence);
    void Run(const std::vector<int> &sequence);
    void Stop(const std::vector<int> &sequence);

private:
    AlgoBase *blockAt(int id) const;

    AFBlockAdminBase *m_algorithm;
};

#endif
