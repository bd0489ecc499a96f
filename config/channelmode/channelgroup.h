#ifndef CONFIG_CHANNELMODE_CHANNELGROUP_H
#define CONFIG_CHANNELMODE_CHANNELGROUP_H

#include <QString>

// What a channel mode and its channel combinations ask of the audio group
// whose channels they lay out: the group's own channel count (a multichannel
// group chooses it) and the names the user gave its channels. The audio group
// answers; the modes live below it and know it only through this interface.
class ChannelGroup
{
public:
    virtual int getChannelCount() const = 0;
    // The empty text for a channel the group does not have.
    virtual QString getUserChannelLabel(int channel) const = 0;

protected:
    ~ChannelGroup() = default;
};

#endif // CONFIG_CHANNELMODE_CHANNELGROUP_H
