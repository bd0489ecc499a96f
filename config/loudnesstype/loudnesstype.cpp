/*
 * Provides the common base of all loudness types and the factory that builds them by name. The
 * factory scans a name table in order and falls back to SPL. initLoudnessTypeDefines fills the
 * weighting-filter and momentary-time lists that the constructors hand to their attributes, so it
 * should run before any type is built. Everything that depends on the audio group goes through the
 * installed LoudnessTypeHost. Without a host or a group, the group counts as analogue at the
 * nominal 24 dB, as not stereo, surround or single, and as having no channel labels.
 */
#include "config/loudnesstype/loudnesstype.h"

#include "config/loudnesstype/aribloudnesstype.h"
#include "config/loudnesstype/atscloudnesstype.h"
#include "config/loudnesstype/customloudnesstype.h"
#include "config/loudnesstype/ebuloudnesstype.h"
#include "config/loudnesstype/ituloudnesstype.h"
#include "config/loudnesstype/loudnesstypehost.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "config/meterscale.h"
#include "config/meterscalemanager.h"
#include "datamodel/configxmlnode.h"

#include <cmath>

namespace {

const EnumItemRecord<WeightingFilter> weightingFilterTable[] = {
    {WeightingFilterLinear, "WeightingFilterLinear", QT_TRANSLATE_NOOP("SettingsWeightingFilter", "linear")},
    {WeightingFilterAwt, "WeightingFilterAwt", QT_TRANSLATE_NOOP("SettingsWeightingFilter", "A (Leq(A))")},
    {WeightingFilterCwt, "WeightingFilterCwt", QT_TRANSLATE_NOOP("SettingsWeightingFilter", "C")},
    {WeightingFilterCCIR, "WeightingFilterCCIR", QT_TRANSLATE_NOOP("SettingsWeightingFilter", "CCIR (Leq(M))")},
    {WeightingFilterITU, "WeightingFilterITU", QT_TRANSLATE_NOOP("SettingsWeightingFilter", "ITU BS.1770 (k)")},
};

const EnumItemRecord<MomentaryIntegrationTime> momentaryIntegrationTimeTable[] = {
    {MomentaryIntegrationTime125, "MomentaryIntegrationTime125",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "IEC 125 ms fast")},
    {MomentaryIntegrationTime250, "MomentaryIntegrationTime250",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "250 ms (IRT)")},
    {MomentaryIntegrationTime400, "MomentaryIntegrationTime400",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "400 ms")},
    {MomentaryIntegrationTime500, "MomentaryIntegrationTime500",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "500 ms")},
    {MomentaryIntegrationTime750, "MomentaryIntegrationTime750",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "750 ms")},
    {MomentaryIntegrationTime1000, "MomentaryIntegrationTime1000",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "IEC 1000 ms slow")},
    {MomentaryIntegrationTime1500, "MomentaryIntegrationTime1500",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "1500 ms")},
    {MomentaryIntegrationTime2000, "MomentaryIntegrationTime2000",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "2000 ms")},
    {MomentaryIntegrationTimeSlidingWindow200, "MomentaryIntegrationTimeSlidingWindow200",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "200 ms")},
    {MomentaryIntegrationTimeSlidingWindow300, "MomentaryIntegrationTimeSlidingWindow300",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "300 ms")},
    {MomentaryIntegrationTimeSlidingWindow400, "MomentaryIntegrationTimeSlidingWindow400",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "400 ms")},
    {MomentaryIntegrationTimeSlidingWindow500, "MomentaryIntegrationTimeSlidingWindow500",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "500 ms")},
    {MomentaryIntegrationTimeSlidingWindow600, "MomentaryIntegrationTimeSlidingWindow600",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "600 ms")},
    {MomentaryIntegrationTimeSlidingWindow700, "MomentaryIntegrationTimeSlidingWindow700",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "700 ms")},
    {MomentaryIntegrationTimeSlidingWindow800, "MomentaryIntegrationTimeSlidingWindow800",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "800 ms")},
    {MomentaryIntegrationTimeSlidingWindow900, "MomentaryIntegrationTimeSlidingWindow900",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "900 ms")},
    {MomentaryIntegrationTimeSlidingWindow1000, "MomentaryIntegrationTimeSlidingWindow1000",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "1000 ms")},
};

// The analogue level of digital full scale the loudness scales are drawn for.
const float nominalDbFor0dbfs = 24.0f;

// A factory row: the stored name, and a function that returns a new heap object for the caller to
// take over.
struct Standard
{
    const char *name;
    LoudnessType *(*create)(AudioGroup *group);
};

// The factory's names, compared in this order.
const Standard standards[] = {
    {"SPL", [](AudioGroup *g) -> LoudnessType * { return new SplLoudnessType(g); }},
    {"EBU", [](AudioGroup *g) -> LoudnessType * { return new EbuLoudnessType(g); }},
    {"ARIB", [](AudioGroup *g) -> LoudnessType * { return new AribLoudnessType(g); }},
    {"ITU_BS_1771", [](AudioGroup *g) -> LoudnessType * { return new ItuLoudnessType(g); }},
    {"ATSC", [](AudioGroup *g) -> LoudnessType * { return new AtscLoudnessType(g); }},
    {"Custom", [](AudioGroup *g) -> LoudnessType * { return new CustomLoudnessType(g); }},
};

} // namespace

void initLoudnessTypeDefines()
{
    addEnumItems(weightingFilterTable, "WeightingFilter");
    addEnumItems(momentaryIntegrationTimeTable, "MomentaryIntegrationTime");
}

// The match is exact and case-sensitive. An unknown or empty name gives an SPL type, the same as
// "SPL", so the result is never null.
LoudnessType *createLoudnessType(const QString &standardName, AudioGroup *group)
{
    for (const Standard &standard : standards) {
        if (standardName == QLatin1String(standard.name))
            return standard.create(group);
    }
    return new SplLoudnessType(group);
}

// Names in table order, SPL first; this is the same list createLoudnessType matches against.
QStringList loudnessTypeNames()
{
    QStringList names;
    for (const Standard &standard : standards)
        names << QLatin1String(standard.name);
    return names;
}

// The scale name starts empty and the filter at A. LoudnessLoudnessType overwrites both during its
// own construction.
LoudnessType::LoudnessType(AudioGroup *group) : m_group(group)
{
    ScaleName.init(this, QStringLiteral("ScaleName"), QT_TRANSLATE_NOOP("Settings", "Scale"), QString());
    WeightingFilter.init(this, QStringLiteral("WeightingFilter"), QT_TRANSLATE_NOOP("Settings", "Weighting Filter"),
                         enumItems<::WeightingFilter>(), WeightingFilterAwt);
    ChannelWeightings.init(this, QStringLiteral("ChannelWeightings"));
}

LoudnessType::~LoudnessType() = default;

// The difference between the nominal 24 dB and the group's alignment: an analogue group at 18 dB
// gives 6. Digital groups, and groups without a host, give 0.
float LoudnessType::getAlignmentOffset() const
{
    return isDigitalGroup() ? 0.0f : nominalDbFor0dbfs - getGroupDbFor0dbfs();
}

// On a relative scale the target is removed as well: alignment 6 and target -23 give 6 - (-23) =
// 29.
float LoudnessType::getLoudnessOffset() const
{
    float offset = getAlignmentOffset();
    if (!getScale()->isScaleAbsolute())
        offset -= float(getTargetLevel());
    return offset;
}

int LoudnessType::getHeadroom() const
{
    return 0;
}

bool LoudnessType::isItuChartrecorderAllowed() const
{
    return false;
}

bool LoudnessType::isLoudnessNumericAllowed() const
{
    return isLoudnessSumAllowed();
}

// Only types that sum, and never for single groups. LoudnessLoudnessType also requires its row to
// offer a radar.
bool LoudnessType::isRadarAllowed() const
{
    return isLoudnessSumAllowed() && !isSingleGroup();
}

bool LoudnessType::isLoudnessSumAllowed() const
{
    return false;
}

bool LoudnessType::isSplSumAllowed() const
{
    return false;
}

bool LoudnessType::isSplMeasurement() const
{
    return false;
}

int LoudnessType::getReferenceLevel() const
{
    return 0;
}

int LoudnessType::getTargetLevel() const
{
    return 0;
}

void LoudnessType::save(ConfigXmlNode *node)
{
    Data::save(node);
    node->addValue(QStringLiteral("Name"), name.getValue());
}

bool LoudnessType::isShortTimeEditable() const
{
    return false;
}

int LoudnessType::getRadarMode() const
{
    return 1;
}

bool LoudnessType::isEbuMode() const
{
    return true;
}

int LoudnessType::getDefaultToleranceRange() const
{
    return 0;
}

int LoudnessType::getIntegrationFrameInterval() const
{
    return 6;
}

// The linear gain for the same offset as getAlignmentOffset. An 18 dB alignment gives 10^(6/20) ≈
// 1.995, and digital groups get exactly 1.
float LoudnessType::getAnalogCorrectionFactor() const
{
    if (isDigitalGroup())
        return 1.0f;
    return std::pow(10.0f, (nominalDbFor0dbfs - getGroupDbFor0dbfs()) / 20.0f);
}

// Replaces the stored weightings with those the group's labels call for. With no host, that is the
// empty list.
void LoudnessType::setStandardChannelWeightings()
{
    ChannelWeightings = getStandardChannelWeightings();
}

// The lengths must match too, so a stored list for another channel layout never counts as
// standard.
bool LoudnessType::hasStandardChannelWeightings() const
{
    // Plain float comparison: minus infinity equals minus infinity.
    const std::vector<float> standard = getStandardChannelWeightings();
    return static_cast<const std::vector<float> &>(ChannelWeightings) == standard;
}

// Looks the scale up by name on each call, so a changed ScaleName takes effect at once.
const MeterScale *LoudnessType::getScale() const
{
    return meterScaleManagerInstance.getScale(ScaleName.getValue());
}

// Each group query checks for a host and a group first, and answers false if either is missing.
bool LoudnessType::isDigitalGroup() const
{
    const LoudnessTypeHost *host = LoudnessTypeHost::instance();
    return host && m_group && host->isDigital(m_group);
}

// Falls back to the nominal 24 dB, which makes the alignment offset 0 and the correction factor 1.
float LoudnessType::getGroupDbFor0dbfs() const
{
    const LoudnessTypeHost *host = LoudnessTypeHost::instance();
    return host && m_group ? host->getDbFor0dbfs(m_group) : nominalDbFor0dbfs;
}

bool LoudnessType::isStereoGroup() const
{
    const LoudnessTypeHost *host = LoudnessTypeHost::instance();
    return host && m_group && host->isStereo(m_group);
}

bool LoudnessType::isSurroundGroup() const
{
    const LoudnessTypeHost *host = LoudnessTypeHost::instance();
    return host && m_group && host->isSurround(m_group);
}

bool LoudnessType::isSingleGroup() const
{
    const LoudnessTypeHost *host = LoudnessTypeHost::instance();
    return host && m_group && host->isSingle(m_group);
}

// Empty without a host or group, and getStandardChannelWeightings then gives an empty list.
QStringList LoudnessType::getLogicalChannelLabels() const
{
    const LoudnessTypeHost *host = LoudnessTypeHost::instance();
    return host && m_group ? host->getLogicalChannelLabels(m_group) : QStringList();
}
