/*
 * Maps algorithm names to integer identifiers and builds an algorithm from a name; the table holds
 * a single name, mapped to 0. Creation throws for a name the table lacks and returns null for a
 * listed name it has no branch for.
 */
#include "loudnessengine/algorithm/algorithmnametable.h"

#include "loudnessengine/algorithm/algormswinanddescriptors60hz.h"
#include "loudnessengine/framework/aferrortext.h"

AlgorithmNameTable::AlgorithmNameTable()
{
    m_names["Algo_RmsWinAndDescriptors_60Hz"] = 0;
}

// Appends to names without clearing it, in the map's sorted key order.
void AlgorithmNameTable::ListNames(std::vector<std::string> &names) const
{
    for (const auto &entry : m_names)
        names.push_back(entry.first);
}

std::string AlgorithmNameTable::NameOf(int32_t identifier) const
{
    for (const auto &entry : m_names) {
        if (entry.second == identifier)
            return entry.first;
    }
    return std::string();
}

AlgorithmBase *CreateAlgorithmByName(const AlgorithmNameTable &table, const std::string &name)
{
    if (!table.Contains(name))
        throw AFErrorText("The specified algorithm is not known.");
    if (name != "Algo_RmsWinAndDescriptors_60Hz")
        return nullptr;
    return new Algo_RmsWinAndDescriptors_60Hz;
}
