#ifndef CONFIG_CHANNELMODE_LOUDNESSTYPEWEIGHTINGS_H
#define CONFIG_CHANNELMODE_LOUDNESSTYPEWEIGHTINGS_H

#include "utility/installable.h"

#include <vector>

class LoudnessType;

// What the mono downmix reads of a loudness type, which lives in a layer above
// the channel modes. Nothing installed: no downmix gain is written.
class LoudnessTypeWeightings : public Installable<LoudnessTypeWeightings>
{
public:
    // The type's "ChannelWeightings": one weighting in dB per channel index,
    // minus infinity for a switched-off channel.
    virtual std::vector<float> getChannelWeightings(const LoudnessType *type) const = 0;
    // The dB added to every weighting of the mono downmix.
    virtual float getDownmixOffset(const LoudnessType *type) const = 0;

protected:
    ~LoudnessTypeWeightings() = default;
};

#endif // CONFIG_CHANNELMODE_LOUDNESSTYPEWEIGHTINGS_H
