/*
 * Binds the 3.1 layout to entry 3 of channelModeRecords.
 */
#include "config/channelmode/channelmode31.h"

#include "config/channelmode/channelmoderecord.h"

ChannelMode31::ChannelMode31() : ChannelMode(channelModeRecords[3])
{
}

ChannelMode31::~ChannelMode31() = default;
