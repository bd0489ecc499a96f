#include "config/loudnesstype/atscloudnesstype.h"

#include "config/loudnesstype/loudnessmenufields.h"

AtscLoudnessType::AtscLoudnessType(AudioGroup *group) : LoudnessLoudnessType(group)
{
    setName(QStringLiteral("ATSC"));
    setAtscDefaults();
}

AtscLoudnessType::~AtscLoudnessType() = default;

QString AtscLoudnessType::getLabel() const
{
    return QStringLiteral("ATSC A/85");
}

void AtscLoudnessType::addMenuFields(LoudnessMenu *menu)
{
    if (LoudnessMenuFields *fields = LoudnessMenuFields::instance())
        fields->addAtscFields(this, menu);
}

int AtscLoudnessType::getNumericOffset() const
{
    return getCorrectionScalingNumericOffset();
}

int AtscLoudnessType::getScaleLabelOffset() const
{
    return getCorrectionScalingLabelOffset();
}

std::vector<int> AtscLoudnessType::getPossibleMomentaryIntegrationTimes() const
{
    return {MomentaryIntegrationTimeSlidingWindow400};
}

bool AtscLoudnessType::isCustomizable() const
{
    return false;
}

bool AtscLoudnessType::isShortTimeEditable() const
{
    return true;
}

int AtscLoudnessType::getRadarMode() const
{
    return 0;
}

int AtscLoudnessType::getDefaultToleranceRange() const
{
    return 2;
}

int AtscLoudnessType::getGateEditMode() const
{
    return 2;
}

void AtscLoudnessType::load(ConfigXmlNode *node)
{
    LoudnessLoudnessType::load(node);
    MomentaryIntegrationTime.setValue(MomentaryIntegrationTimeSlidingWindow400);
}
