#ifndef CONFIG_CHANNELMODE_CHANNELMODE71_H
#define CONFIG_CHANNELMODE_CHANNELMODE71_H

#include "config/channelmode/channelmode.h"

// 7.1 Cinema: the 5.1 channels and left and right centre.
class ChannelMode71 : public ChannelMode
{
public:
    ChannelMode71();
    ~ChannelMode71() override;

protected:
    explicit ChannelMode71(const ChannelModeRecord &record);
};

#endif // CONFIG_CHANNELMODE_CHANNELMODE71_H
