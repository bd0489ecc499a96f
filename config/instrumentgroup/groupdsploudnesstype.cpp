/*
 * Answers the processors' loudness-type questions for one audio group by looking up the group's
 * current LoudnessType at every call, so a replaced type needs no rewiring. Settings that only a
 * LoudnessLoudnessType has are reached through dynamic_cast; other types get this file's defaults,
 * and a group without a type gets neutral values.
 */
#include "config/instrumentgroup/groupdsploudnesstype.h"

#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/groupinstruments.h"
#include "config/loudnesstype/loudnessloudnesstype.h"

#include <limits>

namespace {

// The short-term window of a type that has no setting for it, in seconds.
constexpr int defaultShortWeightingTime = 3;
// Minus infinity as a gate threshold is below every finite level.
constexpr float noGate = -std::numeric_limits<float>::infinity();

} // namespace

GroupDspLoudnessType::GroupDspLoudnessType(AudioGroup *group) : m_group(group)
{
}

DspAudioGroup *GroupDspLoudnessType::dspAudioGroup() const
{
    return m_group;
}

int GroupDspLoudnessType::shortWeightingTime() const
{
    // Only a LoudnessLoudnessType has a short-term setting; any other type, or none, gives 3
    // seconds.
    const auto *type = dynamic_cast<const LoudnessLoudnessType *>(m_group->getLoudnessType());
    return type ? type->ShortWeightingTime.value : defaultShortWeightingTime;
}

QList<float> GroupDspLoudnessType::channelWeightings() const
{
    // Copies the type's weightings in order into a QList; without a type the list stays empty.
    QList<float> weightings;
    if (const LoudnessType *type = m_group->getLoudnessType()) {
        for (float weighting : type->ChannelWeightings)
            weightings << weighting;
    }
    return weightings;
}

float GroupDspLoudnessType::channelWeightingOffset() const
{
    const LoudnessType *type = m_group->getLoudnessType();
    return type ? type->getChannelWeightingOffset() : 0.0f;
}

float GroupDspLoudnessType::levelOffset() const
{
    const LoudnessType *type = m_group->getLoudnessType();
    return type ? type->getLoudnessOffset() : 0.0f;
}

float GroupDspLoudnessType::alignmentOffset() const
{
    const LoudnessType *type = m_group->getLoudnessType();
    return type ? type->getAlignmentOffset() : 0.0f;
}

float GroupDspLoudnessType::numericOffset() const
{
    const LoudnessType *type = m_group->getLoudnessType();
    // The type's numeric offset is converted to float; zero without a type.
    return type ? float(type->getNumericOffset()) : 0.0f;
}

float GroupDspLoudnessType::analogCorrectionFactor() const
{
    const LoudnessType *type = m_group->getLoudnessType();
    // One, not zero, is the neutral default because the value is a factor.
    return type ? type->getAnalogCorrectionFactor() : 1.0f;
}

float GroupDspLoudnessType::silenceGate() const
{
    const auto *type = dynamic_cast<const LoudnessLoudnessType *>(m_group->getLoudnessType());
    // Other loudness types and a missing type both give noGate.
    return type ? type->SilenceGate.value : noGate;
}

float GroupDspLoudnessType::relativeGate() const
{
    const auto *type = dynamic_cast<const LoudnessLoudnessType *>(m_group->getLoudnessType());
    return type ? type->RelativeGate.value : noGate;
}

int GroupDspLoudnessType::integrationFrameStep() const
{
    const LoudnessType *type = m_group->getLoudnessType();
    return type ? type->getIntegrationFrameInterval() : 1;
}

bool GroupDspLoudnessType::isSplLoudnessType() const
{
    return m_group->isSplLoudnessType();
}

QString GroupDspLoudnessType::scaleName() const
{
    const LoudnessType *type = m_group->getLoudnessType();
    return type ? type->ScaleName.getValue() : QString();
}

int GroupDspLoudnessType::weightingFilter() const
{
    const LoudnessType *type = m_group->getLoudnessType();
    // The enum is handed on as an int; WeightingFilterLinear without a type.
    return type ? int(type->WeightingFilter.getValue()) : int(WeightingFilterLinear);
}

int GroupDspLoudnessType::momentaryIntegrationTime() const
{
    const LoudnessType *type = m_group->getLoudnessType();
    return type ? type->getMomentaryIntegrationTime() : int(MomentaryIntegrationTime400);
}

void GroupDspLoudnessType::calculateBallistik(DspInstrument *instrument, int &p1, int &p2, int &p3, int &p4) const
{
    const LoudnessType *type = m_group->getLoudnessType();
    // Without a type p1 to p4 are left as the caller passed them.
    if (!type)
        return;
    Instrument *owner = nullptr;
    if (const GroupInstruments *instruments = GroupInstruments::instance()) {
        // Finds the group instrument whose DspInstrument view is the one passed; a null instrument
        // or no installed GroupInstruments leaves owner null.
        for (Instrument *candidate : m_group->getInstruments()) {
            if (instrument && instruments->dspInstrument(candidate) == instrument)
                owner = candidate;
        }
    }
    // The type computes the ballistics words for that owner, or for no instrument when none
    // matched.
    type->calculateBallistik(owner, p1, p2, p3, p4);
}
