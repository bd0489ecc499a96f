#include "config/loudnesstype/customloudnesstype.h"

#include "config/loudnesstype/loudnessmenufields.h"

CustomLoudnessType::CustomLoudnessType(AudioGroup *group) : LoudnessLoudnessType(group)
{
    setName(QStringLiteral("Custom"));
    setEbuDefaults();
}

CustomLoudnessType::~CustomLoudnessType() = default;

QString CustomLoudnessType::getLabel() const
{
    return QStringLiteral("Custom");
}

void CustomLoudnessType::addMenuFields(LoudnessMenu *menu)
{
    if (LoudnessMenuFields *fields = LoudnessMenuFields::instance())
        fields->addCustomFields(this, menu);
}

int CustomLoudnessType::getNumericOffset() const
{
    return getCorrectionScalingNumericOffset();
}

int CustomLoudnessType::getScaleLabelOffset() const
{
    return getCorrectionScalingLabelOffset();
}

bool CustomLoudnessType::isRadarAllowed() const
{
    return false;
}

std::vector<int> CustomLoudnessType::getPossibleMomentaryIntegrationTimes() const
{
    return {MomentaryIntegrationTime125, MomentaryIntegrationTime250, MomentaryIntegrationTime400,
            MomentaryIntegrationTime750, MomentaryIntegrationTime1000, MomentaryIntegrationTime1500,
            MomentaryIntegrationTime2000, MomentaryIntegrationTimeSlidingWindow200,
            MomentaryIntegrationTimeSlidingWindow300, MomentaryIntegrationTimeSlidingWindow400,
            MomentaryIntegrationTimeSlidingWindow500, MomentaryIntegrationTimeSlidingWindow600,
            MomentaryIntegrationTimeSlidingWindow700, MomentaryIntegrationTimeSlidingWindow800,
            MomentaryIntegrationTimeSlidingWindow900, MomentaryIntegrationTimeSlidingWindow1000};
}

bool CustomLoudnessType::isCustomizable() const
{
    return true;
}

int CustomLoudnessType::getGateEditMode() const
{
    return 1;
}
