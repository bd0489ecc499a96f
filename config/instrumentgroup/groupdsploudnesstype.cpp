#include "config/instrumentgroup/groupdsploudnesstype.h"

#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"

#include <limits>

namespace {

// The short-term window of a type that has no setting for it, in seconds.
constexpr int defaultShortWeightingTime = 3;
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
    const auto *type = dynamic_cast<const LoudnessLoudnessType *>(m_group->getLoudnessType());
    return type ? type->ShortWeightingTime.value : defaultShortWeightingTime;
}

QList<float> GroupDspLoudnessType::channelWeightings() const
{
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

float GroupDspLoudnessType::numericOffset() const
{
    const LoudnessType *type = m_group->getLoudnessType();
    return type ? float(type->getNumericOffset()) : 0.0f;
}

float GroupDspLoudnessType::analogCorrectionFactor() const
{
    const LoudnessType *type = m_group->getLoudnessType();
    return type ? type->getAnalogCorrectionFactor() : 1.0f;
}

float GroupDspLoudnessType::silenceGate() const
{
    const auto *type = dynamic_cast<const LoudnessLoudnessType *>(m_group->getLoudnessType());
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
