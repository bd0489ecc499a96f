#ifndef DSP_DSPLOUDNESSTYPE_H
#define DSP_DSPLOUDNESSTYPE_H

#include <QList>
#include <QString>

class DspAudioGroup;
class DspInstrument;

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
    // The part of levelOffset that turns the converter's level into the
    // loudness the plant reads (an analogue group's alignment), without a
    // display target: the absolute gates act on that loudness.
    virtual float alignmentOffset() const = 0;
    // dB subtracted from the radar's programme loudness.
    virtual float numericOffset() const = 0;
    virtual float analogCorrectionFactor() const = 0;
    // SilenceGate and RelativeGate; minus infinity when switched off.
    virtual float silenceGate() const = 0;
    virtual float relativeGate() const = 0;
    // Minimum spacing of integrated-loudness entries in painted frames.
    virtual int integrationFrameStep() const = 0;

    // What the loudness processor's set-ups read.
    // An SPL type; every other type is one of the programme-loudness family.
    virtual bool isSplLoudnessType() const = 0;
    // ScaleName: the scale of the loudness bars.
    virtual QString scaleName() const = 0;
    // The WeightingFilter item: 0 linear, 1 A, 2 C, 3 CCIR, 4 K-weighting.
    virtual int weightingFilter() const = 0;
    // A MomentaryIntegrationTime item.
    virtual int momentaryIntegrationTime() const = 0;
    // The four ballistics words of a loudness output, from the type's own
    // settings, for the instrument (or none) the output was made for.
    virtual void calculateBallistik(DspInstrument *instrument, int &p1, int &p2, int &p3,
                                    int &p4) const = 0;
};

#endif
