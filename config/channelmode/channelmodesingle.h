/*
 * Declares the single-channel mode, which adds only a constructor and destructor to ChannelMode.
 */
#ifndef CONFIG_CHANNELMODE_CHANNELMODESINGLE_H
#define CONFIG_CHANNELMODE_CHANNELMODESINGLE_H

#include "config/channelmode/channelmode.h"

// One channel.
class ChannelModeSingle : public ChannelMode
{
public:
    ChannelModeSingle();
    ~ChannelModeSingle() override;
};

#endif // CONFIG_CHANNELMODE_CHANNELMODESINGLE_H
