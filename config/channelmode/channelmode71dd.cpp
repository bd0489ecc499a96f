/*
 * Binds 7.1 DD+ to entry 7 through the 7.1 record constructor.
 */
#include "config/channelmode/channelmode71dd.h"

#include "config/channelmode/channelmoderecord.h"

ChannelMode71dd::ChannelMode71dd() : ChannelMode71(channelModeRecords[7])
{
}

ChannelMode71dd::~ChannelMode71dd() = default;
