/*
 * Declares the abstract algorithm base, on top of the block administration. Subclasses supply
 * Reset, their channel counts and two ProcessFrames overloads, one for float buffers and one for
 * double buffers, each taking arrays of buffer pointers and a frame count. The base holds the
 * block execution sequence, an optional manager and the glider manager whose enabled flag
 * SetStreaming drives.
 */
#ifndef LOUDNESSENGINE_FRAMEWORK_ALGORITHMBASE_H
#define LOUDNESSENGINE_FRAMEWORK_ALGORITHMBASE_H

#include "loudnessengine/framework/afblockadminbase.h"
#include "loudnessengine/framework/glidermanager.h"

#include <vector>

class AFAlgorithmManager;

// Base class of every algorithm: its blocks' registry, their running order
// and what the manager drives.
class AlgorithmBase : public AFBlockAdminBase
{
public:
    AlgorithmBase();
    ~AlgorithmBase() override;

    virtual void Reset() = 0;
    virtual int GetNumInputs() const = 0;
    virtual int GetNumOutputs() const = 0;
    virtual void ProcessFrames(const float *const *inputs, float *const *outputs, int count) = 0;
    virtual void ProcessFrames(const double *const *inputs, double *const *outputs, int count) = 0;

    void AttachManager(AFAlgorithmManager *manager);
    void SetStreaming(bool on);

    const std::vector<int> &executionSequence() const { return m_executionSequence; }
    GliderManager &gliderManager() { return m_gliderManager; }

protected:
    std::vector<int> m_executionSequence;
    AFAlgorithmManager *m_manager = nullptr;
    GliderManager m_gliderManager;
    // SetStreaming reads this flag when it decides whether gliders run during streaming.
    bool m_glideWhileStreaming = false;
    int m_drainCounter = 0;
    // AttachManager sets this from the manager's update strategy.
    bool m_drainQueue = false;
};

#endif
