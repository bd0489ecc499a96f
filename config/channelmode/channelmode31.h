#ifndef CONFIG_CHANNELMODE_CHANNELMODE31_H
#define CONFIG_CHANNELMODE_CHANNELMODE31_H

#include "config/channelmode/channelmode.h"

// Left, right, centre and one surround channel.
class ChannelMode31 : public ChannelMode
{
public:
    ChannelMode31();
    ~ChannelMode31() override;
};

#endif // CONFIG_CHANNELMODE_CHANNELMODE31_H
