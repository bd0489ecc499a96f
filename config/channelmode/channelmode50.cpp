/*
 * Binds the 5.0 layout to entry 4 of channelModeRecords.
 */
#include "config/channelmode/channelmode50.h"

#include "config/channelmode/channelmoderecord.h"

ChannelMode50::ChannelMode50() : ChannelMode(channelModeRecords[4])
{
}

ChannelMode50::~ChannelMode50() = default;
