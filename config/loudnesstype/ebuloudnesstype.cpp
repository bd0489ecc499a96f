#include "config/loudnesstype/ebuloudnesstype.h"

#include "config/loudnesstype/loudnessmenufields.h"

namespace {

// The scales of EBU mode.
const char *const ebuModeScales[] = {"Ebu3", "Ebu18abs", "Ebu18", "Ebu9abs", "Ebu9"};

} // namespace

EbuLoudnessType::EbuLoudnessType(AudioGroup *group) : LoudnessLoudnessType(group)
{
    setName(QStringLiteral("EBU"));
    setEbuDefaults();
}

EbuLoudnessType::~EbuLoudnessType() = default;

QString EbuLoudnessType::getLabel() const
{
    return QStringLiteral("EBU R128");
}

void EbuLoudnessType::addMenuFields(LoudnessMenu *menu)
{
    if (LoudnessMenuFields *fields = LoudnessMenuFields::instance())
        fields->addEbuFields(this, menu);
}

int EbuLoudnessType::getNumericOffset() const
{
    return getCorrectionScalingNumericOffset();
}

int EbuLoudnessType::getScaleLabelOffset() const
{
    return getCorrectionScalingLabelOffset();
}

std::vector<int> EbuLoudnessType::getPossibleMomentaryIntegrationTimes() const
{
    return {MomentaryIntegrationTimeSlidingWindow200, MomentaryIntegrationTimeSlidingWindow300,
            MomentaryIntegrationTimeSlidingWindow400, MomentaryIntegrationTimeSlidingWindow500,
            MomentaryIntegrationTimeSlidingWindow600, MomentaryIntegrationTimeSlidingWindow700,
            MomentaryIntegrationTimeSlidingWindow800, MomentaryIntegrationTimeSlidingWindow900,
            MomentaryIntegrationTimeSlidingWindow1000};
}

bool EbuLoudnessType::isCustomizable() const
{
    return false;
}

bool EbuLoudnessType::isEbuMode() const
{
    if (!hasStandardChannelWeightings() || TargetLevel.value != -23)
        return false;
    bool ebuScale = false;
    for (const char *scale : ebuModeScales)
        ebuScale = ebuScale || ScaleName.getValue() == QLatin1String(scale);
    // A gate that is off is minus infinity and never equals its value.
    return ebuScale && ShortWeightingTime.value == 3 && SilenceGate.value == -70.0f
        && RelativeGate.value == -10.0f
        && MomentaryIntegrationTime.getValue() == MomentaryIntegrationTimeSlidingWindow400;
}

int EbuLoudnessType::getDefaultToleranceRange() const
{
    return 1;
}

int EbuLoudnessType::getGateEditMode() const
{
    return 0;
}

void EbuLoudnessType::load(ConfigXmlNode *node)
{
    LoudnessLoudnessType::load(node);
    MomentaryIntegrationTime.setValue(MomentaryIntegrationTimeSlidingWindow400);
}
