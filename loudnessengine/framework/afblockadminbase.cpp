/*
 * Keeps an algorithm's blocks in a table indexed by id and a map from name to id. Registration
 * names unnamed blocks, then either appends the block at the next id or places it at the id it
 * already carries. Unregistering empties the slot without shrinking the table, so appending does
 * not hand out that id again.
 */
#include "loudnessengine/framework/afblockadminbase.h"

#include "loudnessengine/framework/aferrortext.h"
#include "loudnessengine/framework/algobase.h"
#include "loudnessengine/framework/formaterrortext.h"

#include <cstring>

// Slot 0 stays null, so appended ids start at 1 and 0 never names a block.
AFBlockAdminBase::AFBlockAdminBase()
    : m_blocks(1, nullptr)
{
}

AFBlockAdminBase::~AFBlockAdminBase() = default;

int AFBlockAdminBase::RegisterBlock(AlgoBase *block)
{
    if (!block)
        throw AFErrorText("An AlgoBase pointer must be provided.");
    if (block->GetName().empty())
        AssignUniqueName(block);
    // An id of -1 means the block has none yet, so it takes the next index. A preset id grows the
    // table with nulls as needed and replaces whatever was in that slot.
    if (block->GetId() == -1) {
        block->SetId(static_cast<int>(m_blocks.size()));
        m_blocks.push_back(block);
    } else {
        if (block->GetId() >= static_cast<int>(m_blocks.size()))
            m_blocks.resize(static_cast<size_t>(block->GetId()) + 1, nullptr);
        m_blocks[static_cast<size_t>(block->GetId())] = block;
    }
    // A later block with the same name takes over that name's entry.
    m_blockIds[block->GetName()] = block->GetId();
    return block->GetId();
}

void AFBlockAdminBase::UnregisterBlock(int id)
{
    if (id < 0 || id >= static_cast<int>(m_blocks.size()))
        throw AFErrorText("BlockID out of range.");
    AlgoBase *block = m_blocks[static_cast<size_t>(id)];
    if (!block)
        throw AFErrorText("The block with the specified BlockID does not exist.");
    m_blockIds.erase(block->GetName());
    m_blocks[static_cast<size_t>(id)] = nullptr;
}

int AFBlockAdminBase::GetBlockID(const std::string &name) const
{
    auto it = m_blockIds.find(name);
    // A name mapped to 0 counts as missing, since slot 0 never holds a block.
    if (it == m_blockIds.end() || it->second == 0)
        throw FormatErrorText("The specified block (%s) does not exist.", name.c_str());
    return it->second;
}

const std::string &AFBlockAdminBase::GetBlockName(int id) const
{
    if (id < 0 || id >= static_cast<int>(m_blocks.size()) || !m_blocks[static_cast<size_t>(id)])
        throw AFErrorText("The specified blockID does not exist.");
    return m_blocks[static_cast<size_t>(id)]->GetName();
}

std::vector<AlgoBase *> AFBlockAdminBase::GetBlockList() const
{
    std::vector<AlgoBase *> list;
    for (size_t i = 1; i < m_blocks.size(); ++i) {
        if (m_blocks[i])
            list.push_back(m_blocks[i]);
    }
    return list;
}

int AFBlockAdminBase::CountBlocks() const
{
    return static_cast<int>(GetBlockList().size());
}

void AFBlockAdminBase::ClearBlocks()
{
    // Resets the table to only the reserved slot 0.
    m_blocks.assign(1, nullptr);
}

bool AFBlockAdminBase::AssignUniqueName(AlgoBase *block)
{
    std::string base = block->GetBaseName();
    if (base.empty()) {
        const char *label = block->GetTypeLabel() ? block->GetTypeLabel() : "";
        const char *comma = std::strchr(label, ',');
        // Without a base name, the type label up to its first comma is used; an empty result
        // leaves the block unnamed and returns false.
        base = comma ? std::string(label, comma) : std::string(label);
    }
    if (base.empty())
        return false;
    // Tries base_1, base_2 and so on; for example, if Gain_1 is taken the block becomes Gain_2
    // with base Gain.
    for (int n = 1;; ++n) {
        const std::string candidate = base + "_" + std::to_string(n);
        auto it = m_blockIds.find(candidate);
        if (it == m_blockIds.end() || it->second == 0) {
            block->SetNames(candidate, base);
            return true;
        }
    }
}
