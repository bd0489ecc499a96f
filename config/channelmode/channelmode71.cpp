/*
 * Binds 7.1 Cinema to entry 6; a subclass may pass its own record instead.
 */
#include "config/channelmode/channelmode71.h"

#include "config/channelmode/channelmoderecord.h"

ChannelMode71::ChannelMode71() : ChannelMode(channelModeRecords[6])
{
}

ChannelMode71::ChannelMode71(const ChannelModeRecord &record) : ChannelMode(record)
{
}

ChannelMode71::~ChannelMode71() = default;
