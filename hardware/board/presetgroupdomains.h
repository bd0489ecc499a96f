#ifndef HARDWARE_BOARD_PRESETGROUPDOMAINS_H
#define HARDWARE_BOARD_PRESETGROUPDOMAINS_H

#include "utility/installable.h"

#include <vector>

class Domain;

// What the sync-reference choice asks of the preset manager, which lives in
// the layer above: the domain of every audio group of the preset that holds
// at least one instrument and has a domain, in the preset's group order (a
// domain measured by two groups appears twice). The group layer answers it
// from the preset manager's groups, installed at start-up; with nothing
// installed no group is measured.
class PresetGroupDomains : public Installable<PresetGroupDomains>
{
public:
    virtual ~PresetGroupDomains() = default;

    virtual std::vector<const Domain *> measuredDomains() const = 0;
};

#endif
