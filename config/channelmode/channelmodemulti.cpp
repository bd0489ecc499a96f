/*
 * Overrides the spectrum list and the meter count of the multichannel mode so that both follow the
 * group's own channel count, which the mode's record cannot know.
 */
#include "config/channelmode/channelmodemulti.h"

#include "config/channelmode/channelgroup.h"
#include "config/channelmode/channelmoderecord.h"

#include <algorithm>

ChannelModeMulti::ChannelModeMulti() : ChannelMode(channelModeRecords[1])
{
}

ChannelModeMulti::~ChannelModeMulti() = default;

std::vector<ChannelCombination> ChannelModeMulti::getRtaChannelCombinations(const ChannelGroup *group) const
{
    std::vector<ChannelCombination> combinations;
    // The count is capped at the mode's 8, and no group gives no entries; e.g. a 3-channel group
    // yields labels "1" to "3", indexes 0 to 2.
    const int count = group ? std::min(group->getChannelCount(), getChannelCount()) : 0;
    for (int channel = 1; channel <= count; ++channel) {
        ChannelCombination combination(this, QString());
        combination.addChannel(QByteArray::number(channel).constData());
        combinations.push_back(combination);
    }
    return combinations;
}

int ChannelModeMulti::getBarCount(const ChannelGroup *group) const
{
    return group ? group->getChannelCount() : 0;
}
