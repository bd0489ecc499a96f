/*
 * Answers the channel modes' downmix by reading the type's ChannelWeightings list and its
 * getChannelWeightingOffset.
 */
#include "config/loudnesstype/loudnesstypechannelweightings.h"

#include "config/loudnesstype/loudnesstype.h"

std::vector<float> LoudnessTypeChannelWeightings::getChannelWeightings(const LoudnessType *type) const
{
    return type->ChannelWeightings;
}

float LoudnessTypeChannelWeightings::getDownmixOffset(const LoudnessType *type) const
{
    return type->getChannelWeightingOffset();
}
