/*
 * Builds and owns the eight channel mode objects in one fixed order, and hands out borrowed
 * pointers to them, either all at once or found by name. The single registry object is made on the
 * first call of channelModeRegistry() and keeps the modes until the program ends.
 */
#include "config/channelmode/channelmoderegistry.h"

#include "config/channelmode/channelmode31.h"
#include "config/channelmode/channelmode50.h"
#include "config/channelmode/channelmode51.h"
#include "config/channelmode/channelmode71.h"
#include "config/channelmode/channelmode71dd.h"
#include "config/channelmode/channelmodemulti.h"
#include "config/channelmode/channelmodesingle.h"
#include "config/channelmode/channelmodestereo.h"

ChannelModeRegistry::ChannelModeRegistry()
{
    // Each mode's position matches the record index it picks: Single uses record 0 and Stereo uses
    // record 2. getChannelModes returns the modes in this order.
    m_modes.emplace_back(new ChannelModeSingle);
    m_modes.emplace_back(new ChannelModeMulti);
    m_modes.emplace_back(new ChannelModeStereo);
    m_modes.emplace_back(new ChannelMode31);
    m_modes.emplace_back(new ChannelMode50);
    m_modes.emplace_back(new ChannelMode51);
    m_modes.emplace_back(new ChannelMode71);
    m_modes.emplace_back(new ChannelMode71dd);
}

ChannelModeRegistry::~ChannelModeRegistry() = default;

std::vector<ChannelMode *> ChannelModeRegistry::getChannelModes() const
{
    // These are plain pointers; the registry keeps ownership, so they stay valid as long as it
    // lives.
    std::vector<ChannelMode *> modes;
    for (const std::unique_ptr<ChannelMode> &mode : m_modes)
        modes.push_back(mode.get());
    return modes;
}

ChannelMode *ChannelModeRegistry::getChannelModeByName(const QString &name) const
{
    for (const std::unique_ptr<ChannelMode> &mode : m_modes) {
        // The match is exact and case-sensitive. The first mode in order wins, and an unknown name
        // gives null.
        if (mode->name.getValue() == name)
            return mode.get();
    }
    return nullptr;
}

ChannelModeRegistry &channelModeRegistry()
{
    // The registry is built on the first call, which C++ makes thread-safe, and every later call
    // gets the same object.
    static ChannelModeRegistry registry;
    return registry;
}
