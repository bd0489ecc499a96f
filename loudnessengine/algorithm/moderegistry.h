#ifndef LOUDNESSENGINE_ALGORITHM_MODEREGISTRY_H
#define LOUDNESSENGINE_ALGORITHM_MODEREGISTRY_H

#include "loudnessengine/algorithm/modetable.h"

#include <map>
#include <string>
#include <vector>

// Mode name -> mode table (read-only program data, never copied or freed).
class ModeRegistry
{
public:
    ModeRegistry();

    // Throws a text for a name that is not registered.
    const ModeTable &Find(const std::string &name) const;
    void ListNames(std::vector<std::string> &names) const;

private:
    std::map<std::string, const ModeTable *> m_modes;
};

#endif
