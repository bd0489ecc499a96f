/*
 * Declares the 5.1 mode, whose answers all come from its record in channelModeRecords.
 */
#ifndef CONFIG_CHANNELMODE_CHANNELMODE51_H
#define CONFIG_CHANNELMODE_CHANNELMODE51_H

#include "config/channelmode/channelmode.h"

// Five channels and LFE.
class ChannelMode51 : public ChannelMode
{
public:
    ChannelMode51();
    ~ChannelMode51() override;
};

#endif // CONFIG_CHANNELMODE_CHANNELMODE51_H
