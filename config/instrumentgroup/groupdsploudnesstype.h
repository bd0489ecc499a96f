#ifndef CONFIG_INSTRUMENTGROUP_GROUPDSPLOUDNESSTYPE_H
#define CONFIG_INSTRUMENTGROUP_GROUPDSPLOUDNESSTYPE_H

#include "dsp/dsploudnesstype.h"

class AudioGroup;
class DspInstrument;

// An audio group's loudness type as the loudness output data read it,
// answered at every call by the type the group holds then (the loudness-type
// layer lies below the processors, so the type cannot answer itself). A
// type without gates or short-term time (SPL) answers with none; a group
// without a type with the neutral values.
class GroupDspLoudnessType : public DspLoudnessType
{
public:
    explicit GroupDspLoudnessType(AudioGroup *group);

    DspAudioGroup *dspAudioGroup() const override;
    int shortWeightingTime() const override;
    QList<float> channelWeightings() const override;
    float channelWeightingOffset() const override;
    float levelOffset() const override;
    float alignmentOffset() const override;
    float numericOffset() const override;
    float analogCorrectionFactor() const override;
    float silenceGate() const override;
    float relativeGate() const override;
    int integrationFrameStep() const override;
    // What the loudness processor's set-ups read.
    bool isSplLoudnessType() const override;
    QString scaleName() const override;
    int weightingFilter() const override;
    int momentaryIntegrationTime() const override;
    // The type's ballistics words for the group's instrument that the
    // processors know as `instrument` (none: for no instrument).
    void calculateBallistik(DspInstrument *instrument, int &p1, int &p2, int &p3,
                            int &p4) const override;

private:
    AudioGroup *const m_group;
};

#endif // CONFIG_INSTRUMENTGROUP_GROUPDSPLOUDNESSTYPE_H
