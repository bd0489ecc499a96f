/*
 * Collects the domain of each audio group in the loaded preset that has a domain and at least one
 * instrument, in group order; when two such groups share a domain, it is listed twice.
 */
#include "config/instrumentgroup/measuredgroupdomains.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"

std::vector<const Domain *> MeasuredGroupDomains::measuredDomains() const
{
    std::vector<const Domain *> domains;
    for (PresetGroup *presetGroup : configManager.instrumentGroups()) {
        const auto *group = dynamic_cast<const AudioGroup *>(presetGroup);
        if (group && group->getDomain() && !group->getInstruments().empty())
            domains.push_back(group->getDomain());
    }
    return domains;
}
