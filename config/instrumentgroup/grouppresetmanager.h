#ifndef CONFIG_INSTRUMENTGROUP_GROUPPRESETMANAGER_H
#define CONFIG_INSTRUMENTGROUP_GROUPPRESETMANAGER_H

#include "utility/installable.h"

#include <QString>

#include <vector>

class ChannelMode;
class InstrumentGroup;

// What a group asks of the preset manager, which owns the groups of the
// loaded preset and the channel-mode registry. Nothing installed: there are
// no other groups and no registered modes.
class GroupPresetManager : public Installable<GroupPresetManager>
{
public:
    // The groups of the loaded preset (m_instrumentGroups), whose names new
    // and copied groups avoid.
    virtual std::vector<InstrumentGroup *> getInstrumentGroups() const = 0;
    // The channel-mode registry in type order.
    virtual std::vector<ChannelMode *> getChannelModes() const = 0;
    // ConfigManager::getChannelModeByName: the mode of that Name, or null.
    virtual ChannelMode *getChannelModeByName(const QString &name) const = 0;

protected:
    ~GroupPresetManager() = default;
};

#endif // CONFIG_INSTRUMENTGROUP_GROUPPRESETMANAGER_H
