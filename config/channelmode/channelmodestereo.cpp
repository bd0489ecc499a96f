/*
 * Binds the stereo mode to record 2 of the channel mode table.
 */
#include "config/channelmode/channelmodestereo.h"

#include "config/channelmode/channelmoderecord.h"

ChannelModeStereo::ChannelModeStereo() : ChannelMode(channelModeRecords[2])
{
}

ChannelModeStereo::~ChannelModeStereo() = default;
