#ifndef INSTRUMENT_GROUPCHANNELS_H
#define INSTRUMENT_GROUPCHANNELS_H

#include "config/channelmode/channelgroup.h"

class AudioGroup;

// An instrument's audio group as its channel mode and channel combinations
// see it (channel count and user labels), answered through the installed
// group queries; without a group or queries it has no channels.
class GroupChannels : public ChannelGroup
{
public:
    explicit GroupChannels(AudioGroup *group) : m_group(group) {}
    virtual ~GroupChannels() = default;

    int getChannelCount() const override;
    QString getUserChannelLabel(int channel) const override;

private:
    AudioGroup *m_group;
};

#endif // INSTRUMENT_GROUPCHANNELS_H
