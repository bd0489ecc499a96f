#ifndef CONFIG_INSTRUMENTGROUP_MEASUREDGROUPDOMAINS_H
#define CONFIG_INSTRUMENTGROUP_MEASUREDGROUPDOMAINS_H

#include "hardware/board/presetgroupdomains.h"

// The domains the loaded preset measures, for the sync-reference choice:
// read from the preset manager's audio groups. Installed by start-up.
class MeasuredGroupDomains : public PresetGroupDomains
{
public:
    std::vector<const Domain *> measuredDomains() const override;
};

#endif // CONFIG_INSTRUMENTGROUP_MEASUREDGROUPDOMAINS_H
