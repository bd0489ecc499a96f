#ifndef DSP_DSPLOUDNESSTYPE_H
#define DSP_DSPLOUDNESSTYPE_H

#include <QList>

class DspAudioGroup;

// A group's loudness type as the loudness output data read it. The audio
// group answers it for the type it holds (AudioGroup::dspLoudnessType).
class DspLoudnessType
{
public:
    virtual ~DspLoudnessType() = default;

    virtual DspAudioGroup *dspAudioGroup() const = 0;
    // ShortWeightingTime in seconds.
    virtual int shortWeightingTime() const = 0;
    // ChannelWeightings: dB per channel of the group (minus infinity: off).
    virtual QList<float> channelWeightings() const = 0;
    // Added to every channel weighting (getDownmixOffset).
    virtual float channelWeightingOffset() const = 0;
    // dB added to the short-term and integrated loudness outside demo mode.
    virtual float levelOffset() const = 0;
    // dB subtracted from the radar's programme loudness.
    virtual float numericOffset() const = 0;
    virtual float analogCorrectionFactor() const = 0;
    // SilenceGate and RelativeGate; minus infinity when switched off.
    virtual float silenceGate() const = 0;
    virtual float relativeGate() const = 0;
    // Minimum spacing of integrated-loudness entries in painted frames.
    virtual int integrationFrameStep() const = 0;
};

#endif
