#ifndef LOUDNESSENGINE_FRAMEWORK_AFBLOCKADMINBASE_H
#define LOUDNESSENGINE_FRAMEWORK_AFBLOCKADMINBASE_H

#include <map>
#include <string>
#include <vector>

class AlgoBase;

// Registry of an algorithm's blocks by id and by name. Entry 0 stays empty,
// so ids handed out start at 1. The blocks belong to the algorithm.
class AFBlockAdminBase
{
public:
    AFBlockAdminBase();
    virtual ~AFBlockAdminBase();

    int RegisterBlock(AlgoBase *block);
    void UnregisterBlock(int id);
    int GetBlockID(const std::string &name) const;
    const std::string &GetBlockName(int id) const;
    std::vector<AlgoBase *> GetBlockList() const;
    int CountBlocks() const;
    void ClearBlocks();
    virtual bool AssignUniqueName(AlgoBase *block);

    // The block at an id; std::out_of_range beyond the table.
    AlgoBase *blockAt(int id) const { return m_blocks.at(static_cast<size_t>(id)); }
    int blockTableSize() const { return static_cast<int>(m_blocks.size()); }

private:
    std::vector<AlgoBase *> m_blocks;
    std::map<std::string, int> m_blockIds;
};

#endif
