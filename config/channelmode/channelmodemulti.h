#ifndef CONFIG_CHANNELMODE_CHANNELMODEMULTI_H
#define CONFIG_CHANNELMODE_CHANNELMODEMULTI_H

#include "config/channelmode/channelmode.h"

// Up to eight unnamed channels; each group chooses its own count.
class ChannelModeMulti : public ChannelMode
{
public:
    ChannelModeMulti();
    ~ChannelModeMulti() override;

    // One entry per channel of the group, each of the one channel.
    std::vector<ChannelCombination> getRtaChannelCombinations(const ChannelGroup *group) const override;
    // The group's channel count.
    int getBarCount(const ChannelGroup *group) const override;
};

#endif // CONFIG_CHANNELMODE_CHANNELMODEMULTI_H
