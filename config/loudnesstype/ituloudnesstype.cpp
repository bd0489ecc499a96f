#include "config/loudnesstype/ituloudnesstype.h"

#include "config/loudnesstype/loudnessmenufields.h"

ItuLoudnessType::ItuLoudnessType(AudioGroup *group) : LoudnessLoudnessType(group)
{
    setName(QStringLiteral("ITU_BS_1771"));
    setItuDefaults();
}

ItuLoudnessType::~ItuLoudnessType() = default;

QString ItuLoudnessType::getLabel() const
{
    return QStringLiteral("ITU BS.1771");
}

void ItuLoudnessType::addMenuFields(LoudnessMenu *menu)
{
    if (LoudnessMenuFields *fields = LoudnessMenuFields::instance())
        fields->addItuFields(this, menu);
}

std::vector<int> ItuLoudnessType::getPossibleMomentaryIntegrationTimes() const
{
    return {MomentaryIntegrationTimeSlidingWindow400};
}

bool ItuLoudnessType::isCustomizable() const
{
    return false;
}

bool ItuLoudnessType::isShortTimeEditable() const
{
    return true;
}

int ItuLoudnessType::getRadarMode() const
{
    return 0;
}

int ItuLoudnessType::getDefaultToleranceRange() const
{
    return 2;
}

int ItuLoudnessType::getGateEditMode() const
{
    return 2;
}

void ItuLoudnessType::load(ConfigXmlNode *node)
{
    LoudnessLoudnessType::load(node);
    MomentaryIntegrationTime.setValue(MomentaryIntegrationTimeSlidingWindow400);
}
