/*
 * Binds the 5.1 layout to entry 5 of channelModeRecords.
 */
#include "config/channelmode/channelmode51.h"

#include "config/channelmode/channelmoderecord.h"

ChannelMode51::ChannelMode51() : ChannelMode(channelModeRecords[5])
{
}

ChannelMode51::~ChannelMode51() = default;
