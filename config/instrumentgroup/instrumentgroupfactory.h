#ifndef CONFIG_INSTRUMENTGROUP_INSTRUMENTGROUPFACTORY_H
#define CONFIG_INSTRUMENTGROUP_INSTRUMENTGROUPFACTORY_H

#include "config/presetgroupfactory.h"

// How the preset manager makes its groups: InstrumentGroup::createByType,
// and the built-in preset's stereo audio group. Installed by start-up.
class InstrumentGroupFactory : public PresetGroupFactory
{
public:
    PresetGroup *createByType(const QString &typeName) override;
    // An audio group's element names a registered channel mode and a domain
    // of the board controller (AudioGroup::findsModeAndDomain).
    bool isLoadable(ConfigXmlNode *element) const override;
    // The group with its domain, mode and SPL type; its programme meter and
    // multicorrelator come from the installed instrument factory (none
    // without it). Their visibility and cells in the layout are settings of
    // the instruments, which this layer does not reach: the instrument model
    // places them.
    PresetGroup *createDefaultGroup(const DefaultPresetLayout &layout) override;
};

#endif // CONFIG_INSTRUMENTGROUP_INSTRUMENTGROUPFACTORY_H
