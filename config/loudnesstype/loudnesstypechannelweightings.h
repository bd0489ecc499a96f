#ifndef CONFIG_LOUDNESSTYPE_LOUDNESSTYPECHANNELWEIGHTINGS_H
#define CONFIG_LOUDNESSTYPE_LOUDNESSTYPECHANNELWEIGHTINGS_H

#include "config/channelmode/loudnesstypeweightings.h"

// What the channel modes' mono downmix reads of a loudness type, answered by
// the type itself. Installed by start-up.
class LoudnessTypeChannelWeightings : public LoudnessTypeWeightings
{
public:
    std::vector<float> getChannelWeightings(const LoudnessType *type) const override;
    float getDownmixOffset(const LoudnessType *type) const override;
};

#endif // CONFIG_LOUDNESSTYPE_LOUDNESSTYPECHANNELWEIGHTINGS_H
