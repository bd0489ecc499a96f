#ifndef CONFIG_CHANNELMODE_CHANNELMODE71DD_H
#define CONFIG_CHANNELMODE_CHANNELMODE71DD_H

#include "config/channelmode/channelmode71.h"

// 7.1 DD+: the 5.1 channels and two rear surrounds; a 7.1 mode of its own name.
class ChannelMode71dd : public ChannelMode71
{
public:
    ChannelMode71dd();
    ~ChannelMode71dd() override;
};

#endif // CONFIG_CHANNELMODE_CHANNELMODE71DD_H
