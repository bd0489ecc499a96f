#ifndef CONFIG_CHANNELMODE_CHANNELMODEREGISTRY_H
#define CONFIG_CHANNELMODE_CHANNELMODEREGISTRY_H

#include <QString>

#include <memory>
#include <vector>

class ChannelMode;

// The eight channel modes, one shared object each, in type order. The
// preset manager's registry of modes: it lives with the modes because the
// preset manager's layer lies below them; groups point at these objects and
// presets store their Names. Made on first use, never changed.
class ChannelModeRegistry
{
public:
    ChannelModeRegistry();
    ~ChannelModeRegistry();
    ChannelModeRegistry(const ChannelModeRegistry &) = delete;
    ChannelModeRegistry &operator=(const ChannelModeRegistry &) = delete;

    std::vector<ChannelMode *> getChannelModes() const;
    // The mode of that Name (exact), or null.
    ChannelMode *getChannelModeByName(const QString &name) const;

private:
    std::vector<std::unique_ptr<ChannelMode>> m_modes;
};

ChannelModeRegistry &channelModeRegistry();

#endif // CONFIG_CHANNELMODE_CHANNELMODEREGISTRY_H
