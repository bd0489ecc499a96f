/*
 * Declares the 5.0 mode, whose answers all come from its record in channelModeRecords.
 */
#ifndef CONFIG_CHANNELMODE_CHANNELMODE50_H
#define CONFIG_CHANNELMODE_CHANNELMODE50_H

#include "config/channelmode/channelmode.h"

// Five channels without LFE.
class ChannelMode50 : public ChannelMode
{
public:
    ChannelMode50();
    ~ChannelMode50() override;
};

#endif // CONFIG_CHANNELMODE_CHANNELMODE50_H
