/*
 * Binds the single-channel mode to record 0 of the channel mode table.
 */
#include "config/channelmode/channelmodesingle.h"

#include "config/channelmode/channelmoderecord.h"

ChannelModeSingle::ChannelModeSingle() : ChannelMode(channelModeRecords[0])
{
}

ChannelModeSingle::~ChannelModeSingle() = default;
