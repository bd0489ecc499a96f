#include "config/loudnesstype/aribloudnesstype.h"

#include "config/loudnesstype/loudnessmenufields.h"

AribLoudnessType::AribLoudnessType(AudioGroup *group) : LoudnessLoudnessType(group)
{
    setName(QStringLiteral("ARIB"));
    setAribDefaults();
}

AribLoudnessType::~AribLoudnessType() = default;

QString AribLoudnessType::getLabel() const
{
    return QStringLiteral("ARIB");
}

void AribLoudnessType::addMenuFields(LoudnessMenu *menu)
{
    if (LoudnessMenuFields *fields = LoudnessMenuFields::instance())
        fields->addAribFields(this, menu);
}

int AribLoudnessType::getNumericOffset() const
{
    return getCorrectionScalingNumericOffset();
}

int AribLoudnessType::getScaleLabelOffset() const
{
    return getCorrectionScalingLabelOffset();
}

std::vector<int> AribLoudnessType::getPossibleMomentaryIntegrationTimes() const
{
    return {MomentaryIntegrationTimeSlidingWindow200, MomentaryIntegrationTimeSlidingWindow300,
            MomentaryIntegrationTimeSlidingWindow400, MomentaryIntegrationTimeSlidingWindow500,
            MomentaryIntegrationTimeSlidingWindow600, MomentaryIntegrationTimeSlidingWindow700,
            MomentaryIntegrationTimeSlidingWindow800, MomentaryIntegrationTimeSlidingWindow900,
            MomentaryIntegrationTimeSlidingWindow1000};
}

bool AribLoudnessType::isCustomizable() const
{
    return false;
}

int AribLoudnessType::getGateEditMode() const
{
    return 2;
}

void AribLoudnessType::load(ConfigXmlNode *node)
{
    LoudnessLoudnessType::load(node);
    MomentaryIntegrationTime.setValue(MomentaryIntegrationTimeSlidingWindow400);
    TargetLevel.value = -24;
    ScaleName.setValue(QStringLiteral("ATSC0"));
}
