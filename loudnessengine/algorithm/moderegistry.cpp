/*
 * Maps mode names to static mode tables. Find throws for an unknown name or a null entry, and
 * ListNames appends the names in sorted order without clearing.
 */
#include "loudnessengine/algorithm/moderegistry.h"

#include "loudnessengine/framework/aferrortext.h"

ModeRegistry::ModeRegistry()
{
    m_modes["Mode_RmsWinAndDescriptors_60Hz"] = &RmsWinAndDescriptorsMode();
}

const ModeTable &ModeRegistry::Find(const std::string &name) const
{
    auto it = m_modes.find(name);
    if (it == m_modes.end() || !it->second)
        throw AFErrorText("The specified mode does not exist.");
    return *it->second;
}

void ModeRegistry::ListNames(std::vector<std::string> &names) const
{
    for (const auto &entry : m_modes)
        names.push_back(entry.first);
}
