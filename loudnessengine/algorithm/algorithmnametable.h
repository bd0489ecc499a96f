#ifndef LOUDNESSENGINE_ALGORITHM_ALGORITHMNAMETABLE_H
#define LOUDNESSENGINE_ALGORITHM_ALGORITHMNAMETABLE_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class AlgorithmBase;

// The algorithm names the manager accepts (case-sensitive).
class AlgorithmNameTable
{
public:
    AlgorithmNameTable();

    void ListNames(std::vector<std::string> &names) const;
    std::string NameOf(int32_t identifier) const;
    bool Contains(const std::string &name) const { return m_names.count(name) != 0; }

private:
    std::map<std::string, int32_t> m_names;
};

// A new algorithm of that name, owned by the caller, or null; throws a text
// for a name missing from the table.
AlgorithmBase *CreateAlgorithmByName(const AlgorithmNameTable &table, const std::string &name);

#endif
