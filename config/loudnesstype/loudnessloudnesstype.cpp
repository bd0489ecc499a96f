/*
 * Implements the five programme-loudness standards with one class driven by a static table. Each
 * row fixes a standard's name, label, defaults, allowed momentary times and its menu and radar
 * answers, and the constructor binds one row by reference for the object's life. Construction
 * declares every attribute with generic defaults, applies the ITU defaults and then overlays the
 * row's. load reapplies the row's fixed values on top of what the file holds. The other methods
 * turn target level, scale and group alignment into display offsets, display limits and the four
 * words for the loudness processor.
 */
#include "config/loudnesstype/loudnessloudnesstype.h"

#include "config/meterscale.h"
#include "utility/mathutils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Gates that are switched off hold minus infinity, and isOff tests for exactly that value.
const float minusInfinity = -std::numeric_limits<float>::infinity();

bool isOff(float value)
{
    return value == minusInfinity;
}

// The labels of the surround channels, weighted +1.5 dB.
const char *const surroundLabels[] = {"LS", "RS", "S", "LSR", "RSR"};

// Weight in dB for each logical channel label: minus infinity for LFE, +1.5 for the surround
// labels, and 0 for every other label, unknown ones included. Matching is exact and
// case-sensitive.
float standardWeighting(const QString &label)
{
    if (label == QLatin1String("LFE"))
        return minusInfinity;
    for (const char *surround : surroundLabels) {
        if (label == QLatin1String(surround))
            return 1.5f;
    }
    return 0.0f;
}

} // namespace

namespace {

// A list of MomentaryIntegrationTime values.
struct TimeList
{
    const int *first;
    size_t count;
};

// Takes the count from the array's type, so a list can never disagree with its array.
template <size_t N>
constexpr TimeList timeList(const int (&times)[N])
{
    return {times, N};
}

} // namespace

// What tells one standard of programme loudness from the others.
struct LoudnessLoudnessType::StandardRecord
{
    const char *name;  // stored
    const char *label; // shown
    // The defaults, set after those of ITU BS.1771.
    int targetLevel;
    const char *unit;
    const char *scaleName;
    int momentaryIntegrationTime;
    float relativeGate;
    // Scales that may be drawn for -23: with CorrectionScaling, numbers get
    // the target and labels -23 - target.
    bool correctionScaling;
    TimeList momentaryTimes;
    bool customizable;
    bool shortTimeEditable;
    int radarMode;
    bool radarOffered;
    int toleranceRange;
    int gateEditMode;
    // What a load puts back to the defaults: the integration time; the
    // target level and scale.
    bool fixedIntegrationTime;
    bool fixedTargetAndScale;
};

namespace {

// The time lists the rows point at. They must stay static because the rows keep only pointers to
// them.
const int slidingWindow400[] = {MomentaryIntegrationTimeSlidingWindow400};
const int slidingWindows[] = {
    MomentaryIntegrationTimeSlidingWindow200, MomentaryIntegrationTimeSlidingWindow300,
    MomentaryIntegrationTimeSlidingWindow400, MomentaryIntegrationTimeSlidingWindow500,
    MomentaryIntegrationTimeSlidingWindow600, MomentaryIntegrationTimeSlidingWindow700,
    MomentaryIntegrationTimeSlidingWindow800, MomentaryIntegrationTimeSlidingWindow900,
    MomentaryIntegrationTimeSlidingWindow1000};
const int allTimes[] = {
    MomentaryIntegrationTime125, MomentaryIntegrationTime250, MomentaryIntegrationTime400,
    MomentaryIntegrationTime750, MomentaryIntegrationTime1000, MomentaryIntegrationTime1500,
    MomentaryIntegrationTime2000, MomentaryIntegrationTimeSlidingWindow200,
    MomentaryIntegrationTimeSlidingWindow300, MomentaryIntegrationTimeSlidingWindow400,
    MomentaryIntegrationTimeSlidingWindow500, MomentaryIntegrationTimeSlidingWindow600,
    MomentaryIntegrationTimeSlidingWindow700, MomentaryIntegrationTimeSlidingWindow800,
    MomentaryIntegrationTimeSlidingWindow900, MomentaryIntegrationTimeSlidingWindow1000};

const int sw400 = MomentaryIntegrationTimeSlidingWindow400;

} // namespace

// Rows must follow the enum order Itu, Ebu, Atsc, Arib, Custom, because the enum's value is the
// index. A new standard needs its row in the matching place. The function-local static table
// returns the same row on every call, so m_standard stays valid.
const LoudnessLoudnessType::StandardRecord &LoudnessLoudnessType::record(Standard standard)
{
    // In the order of Standard. The custom standard starts from the EBU
    // defaults.
    static const StandardRecord standards[] = {
        // name, label, target, unit, scale, time, relative gate, correction scaling, times,
        // customizable, short time editable, radar mode, radar, tolerance, gate edit mode,
        // fixed time, fixed target and scale
        {"ITU_BS_1771", "ITU BS.1771", -24, "LKFS", "ItuBS1771", sw400, -10.0f, false, timeList(slidingWindow400),
         false, true, 0, true, 2, 2, true, false},
        {"EBU", "EBU R128", -23, "LUFS", "Ebu9", sw400, -10.0f, true, timeList(slidingWindows), false, false, 1,
         true, 1, 0, true, false},
        {"ATSC", "ATSC A/85", -24, "LKFS", "ATSC0", sw400, -10.0f, true, timeList(slidingWindow400), false, true,
         0, true, 2, 2, true, false},
        {"ARIB", "ARIB", -24, "LKFS", "ATSC0", sw400, -10.0f, true, timeList(slidingWindows), false, false, 1, true,
         0, 2, true, true},
        {"Custom", "Custom", -23, "LUFS", "Ebu9", sw400, -10.0f, true, timeList(allTimes), true, false, 1, false, 0,
         1, false, false},
    };
    return standards[int(standard)];
}

// The base LoudnessType is built first, so ScaleName and WeightingFilter exist before
// applyDefaults writes them. m_standard is bound in the initializer list because setName and
// applyDefaults in the body read it.
LoudnessLoudnessType::LoudnessLoudnessType(AudioGroup *group, Standard standard)
    : LoudnessType(group), m_standard(record(standard))
{
    TargetLevel.init(this, QStringLiteral("TargetLevel"), QT_TRANSLATE_NOOP("Settings", "Target Level"), -23, -30, -10,
                     -23,
                     QStringLiteral("LUFS"));
    MomentaryIntegrationTime.init(this, QStringLiteral("MomentaryIntegrationTime"),
                                  QT_TRANSLATE_NOOP("Settings",
                                                    "Integration Time"), enumItems<::MomentaryIntegrationTime>(),
                                  MomentaryIntegrationTimeSlidingWindow400);
    ShortWeightingTime.init(this, QStringLiteral("ShortWeightingTime"),
                            QT_TRANSLATE_NOOP("Settings", "Integration Time"), 3, 1,
                            20, 3, QStringLiteral("s"));
    SilenceGate.init(this, QStringLiteral("SilenceGate"), QT_TRANSLATE_NOOP("Settings", "Silence Gate"), -70.0f, -80.0f,
                     -40.0f,
                     -70.0f, QStringLiteral("LUFS"));
    // Off is stored as minus infinity, which the rest of this file tests with isOff.
    SilenceGate.offAllowed = true;
    RelativeGate.init(this, QStringLiteral("RelativeGate"), QT_TRANSLATE_NOOP("Settings", "Relative Gate"), -10.0f,
                      -40.0f, 0.0f,
                      -10.0f, QStringLiteral("LU"));
    RelativeGate.offAllowed = true;
    IntegratedIntegrationDays.init(this, QStringLiteral("IntegratedIntegrationDays"),
                                   QT_TRANSLATE_NOOP("Settings", "Days"), 0, 0,
                                   7, 0, QString());
    IntegratedIntegrationHours.init(this, QStringLiteral("IntegratedIntegrationHours"),
                                    QT_TRANSLATE_NOOP("Settings", "Hours"), 1,
                                    0, 23, 1, QString());
    IntegratedIntegrationMinutes.init(this, QStringLiteral("IntegratedIntegrationMinutes"),
                                      QT_TRANSLATE_NOOP("Settings", "Minutes"), 0, 0, 59, 0, QString());
    IntegratedIntegrationSeconds.init(this, QStringLiteral("IntegratedIntegrationSeconds"),
                                      QT_TRANSLATE_NOOP("Settings", "Seconds"), 0, 0, 59, 0, QString());
    MomentaryBarLabel.init(this, QStringLiteral("MomentaryBarLabel"), QT_TRANSLATE_NOOP("Settings", "Momentary"),
                           QStringLiteral("M"));
    ShortBarLabel.init(this, QStringLiteral("ShortBarLabel"), QT_TRANSLATE_NOOP("Settings", "Short"),
                       QStringLiteral("S"));
    IntegratedBarLabel.init(this, QStringLiteral("IntegratedBarLabel"), QT_TRANSLATE_NOOP("Settings", "Integrated"),
                            QStringLiteral("I"));
    LraBarLabel.init(this, QStringLiteral("LraBarLabel"), QT_TRANSLATE_NOOP("Settings", "LRA"), QStringLiteral("LRA"));
    TpMaxBarLabel.init(this, QStringLiteral("TpMaxBarLabel"), QT_TRANSLATE_NOOP("Settings", "TPmax"),
                       QStringLiteral("TPmax"));
    MMaxBarLabel.init(this, QStringLiteral("MMaxBarLabel"), QT_TRANSLATE_NOOP("Settings", "Mmax"),
                      QStringLiteral("Mmax"));
    SMaxBarLabel.init(this, QStringLiteral("SMaxBarLabel"), QT_TRANSLATE_NOOP("Settings", "Smax"),
                      QStringLiteral("Smax"));
    Headroom.init(this, QStringLiteral("Headroom"), QT_TRANSLATE_NOOP("Settings", "Headroom"), -20, -30, 0, -20,
                  QStringLiteral("dB"));
    // The same string the factory uses as this class's key, for example "ITU_BS_1771".
    setName(QLatin1String(m_standard.name));
    // The subclass is not yet built here, so the virtual calls reached through
    // setStandardChannelWeightings resolve to this class's versions.
    applyDefaults(standard);
}

LoudnessLoudnessType::~LoudnessLoudnessType() = default;

QString LoudnessLoudnessType::getLabel() const
{
    return QLatin1String(m_standard.label);
}

std::vector<int> LoudnessLoudnessType::getPossibleBarStyles() const
{
    return {1, 2, 3, 4, 5};
}

// Applies only to rows with correctionScaling on a scale that asks for it. ATSC with target -24
// shifts the numbers by -24.
int LoudnessLoudnessType::getNumericOffset() const
{
    return m_standard.correctionScaling && getScale()->isCorrectionScaling() ? TargetLevel.value : 0;
}

int LoudnessLoudnessType::getScaleLabelOffset() const
{
    // Same condition as the numeric offset. Target -24 gives labels an offset of -23 - (-24) = 1.
    return m_standard.correctionScaling && getScale()->isCorrectionScaling() ? -23 - TargetLevel.value : 0;
}

int LoudnessLoudnessType::getHeadroom() const
{
    return isScaleAbsolute() ? TargetLevel.value : 0;
}

// With no installed host every test is false, so no sum is allowed.
bool LoudnessLoudnessType::isLoudnessSumAllowed() const
{
    return isStereoGroup() || isSurroundGroup() || isSingleGroup();
}

// Works in tenths of a dB. The low limit starts at the scale's display threshold, and a silence
// gate that is on replaces it, shifted by the target when the scale is not correction-scaled.
// Target -23 and gate -70 give -700 - (-230) = -470. The scale's lowest breakpoint, shifted the
// other way on correction-scaled scales, can lower it further.
void LoudnessLoudnessType::getMinMaxSplDisplayValues(int &min, int &max) const
{
    const MeterScale *scale = getScale();
    const bool correctionScaling = scale->isCorrectionScaling();
    const int target = truncateToInt(float(TargetLevel.value) * 10.0f);
    min = truncateToInt(scale->getNumDisplayThresholdLow() * 10.0f);
    if (!isOff(SilenceGate.value)) {
        min = truncateToInt(SilenceGate.value * 10.0f);
        if (!correctionScaling)
            min -= target;
    }
    // A scale without breakpoints has no lowest level to compare with.
    if (scale->getCount() > 0) {
        int lowest = truncateToInt(scale->getSegments().front().level * 10.0f);
        if (correctionScaling)
            lowest += target;
        min = std::min(min, lowest);
    }
    max = truncateToInt(scale->getNumDisplayThresholdHigh() * 10.0f);
}

// Fills the four processor words from target t, group alignment d and the scale; the instrument
// argument is not used. f and s are 0x100000 and 0x7FFFFF as floats, and each word is a gain times
// f or s, or s divided by a gain.
void LoudnessLoudnessType::calculateBallistik(Instrument *, int &w1, int &w2, int &w3, int &w4) const
{
    const float t = float(TargetLevel.value);
    const float d = getGroupDbFor0dbfs();
    const bool digital = isDigitalGroup();
    const float f = 1048576.0f;
    const float s = 8388607.0f;
    if (isScaleAbsolute()) {
        // Digital and absolute: the first pair stays at f and s, and the second is scaled by the
        // target's gain. For t = -23, 10^(-1.15) ≈ 0.0708 gives w3 ≈ 74,230.
        if (digital) {
            const float g = float(std::pow(10.0, double(t) / 20.0));
            w1 = 0x100000;
            w2 = 0x7FFFFF;
            w3 = truncateToInt(g * f);
            w4 = truncateToInt(g * s);
        } else {
            // Analogue and absolute: a is the gain from the group's alignment to the nominal 24
            // dB. For d = 18, a ≈ 1.995, so w1 ≈ 2,092,000 and w2 ≈ 4,204,000. b is the inverse of
            // that gain combined with the target's.
            const float a = float(std::pow(10.0, double(24.0f - d) / 20.0));
            w1 = truncateToInt(a * f);
            w2 = truncateToInt(s / a);
            const float b = float(std::pow(10.0, (double(d - 24.0f) + double(t)) / 20.0));
            w3 = truncateToInt(b * f);
            w4 = truncateToInt(b * s);
        }
        return;
    }
    // Relative scale: r is the bar reference with its fraction dropped and its sign removed, and
    // both pairs share x and y. Digital with t = -23 and r = 23 gives x = 1, so w1 = w3 =
    // 1,048,576, and y ≈ 0.0708, so w2 = w4 ≈ 593,900.
    const float r = std::fabs(float(truncateToInt(getScale()->getBarReferenz())));
    const float c = digital ? 0.0f : 24.0f - d;
    const float x = float(std::pow(10.0, double((std::fabs(t) - r) + c) / 20.0));
    w1 = w3 = truncateToInt(x * f);
    const float y = float(std::pow(10.0, double(t - c) / 20.0));
    w2 = w4 = truncateToInt(y * s);
}

int LoudnessLoudnessType::getMomentaryIntegrationTime() const
{
    return MomentaryIntegrationTime.getValue();
}

int LoudnessLoudnessType::getTargetLevel() const
{
    return TargetLevel.value;
}

QStringList LoudnessLoudnessType::getChannelLabels() const
{
    return {MomentaryBarLabel.getValue(), ShortBarLabel.getValue(), IntegratedBarLabel.getValue(),
            LraBarLabel.getValue(),       TpMaxBarLabel.getValue(), MMaxBarLabel.getValue(),
            SMaxBarLabel.getValue()};
}

float LoudnessLoudnessType::getChannelWeightingOffset() const
{
    return -3.01f;
}

// Otherwise there is one weight per logical label, in order: L, R, C, LFE, LS, RS gives 0, 0, 0,
// -inf, 1.5, 1.5. With no host the label list is empty, and so is the result.
std::vector<float> LoudnessLoudnessType::getStandardChannelWeightings() const
{
    const QStringList labels = getLogicalChannelLabels();
    // A single channel counts as the two of a stereo pair.
    if (labels.size() == 1)
        return {3.0f};
    std::vector<float> weightings;
    for (const QString &label : labels)
        weightings.push_back(standardWeighting(label));
    return weightings;
}

// Returns a copy of the row's list: the sliding 400 ms window alone for ITU and ATSC, the nine
// sliding windows for EBU and ARIB, and all sixteen times for Custom.
std::vector<int> LoudnessLoudnessType::getPossibleMomentaryIntegrationTimes() const
{
    const TimeList &times = m_standard.momentaryTimes;
    return std::vector<int>(times.first, times.first + times.count);
}

bool LoudnessLoudnessType::isCustomizable() const
{
    return m_standard.customizable;
}

bool LoudnessLoudnessType::isShortTimeEditable() const
{
    return m_standard.shortTimeEditable;
}

int LoudnessLoudnessType::getRadarMode() const
{
    return m_standard.radarMode;
}

// Both the row and the group must allow it. Custom never gets a radar, and every other standard
// needs a group the host calls stereo or surround but not single.
bool LoudnessLoudnessType::isRadarAllowed() const
{
    return m_standard.radarOffered && LoudnessType::isRadarAllowed();
}

int LoudnessLoudnessType::getDefaultToleranceRange() const
{
    return m_standard.toleranceRange;
}

int LoudnessLoudnessType::getGateEditMode() const
{
    return m_standard.gateEditMode;
}

// Order matters, because the file's values come first so the corrections below can override them.
// Standards that are not customizable discard the stored weightings. A stored plain 500 ms becomes
// 400 ms. Rows with a fixed time then replace whatever is left with the sliding 400 ms window.
// Only ARIB restores its target and scale.
void LoudnessLoudnessType::load(ConfigXmlNode *node)
{
    Data::load(node);
    if (!isCustomizable())
        setStandardChannelWeightings();
    correctRelativeGate();
    if (getMomentaryIntegrationTime() == MomentaryIntegrationTime500)
        MomentaryIntegrationTime.setValue(MomentaryIntegrationTime400);
    if (m_standard.fixedIntegrationTime)
        MomentaryIntegrationTime.setValue(::MomentaryIntegrationTime(m_standard.momentaryIntegrationTime));
    if (m_standard.fixedTargetAndScale) {
        TargetLevel.value = m_standard.targetLevel;
        ScaleName.setValue(QLatin1String(m_standard.scaleName));
    }
}

bool LoudnessLoudnessType::isScaleAbsolute() const
{
    return getScale()->isScaleAbsolute();
}

// Also the first step of applyDefaults, which then overlays the row's own values; it ends with the
// weightings the group's labels call for.
void LoudnessLoudnessType::setItuDefaults()
{
    TargetLevel.value = -24;
    TargetLevel.unit = QStringLiteral("LKFS");
    MomentaryIntegrationTime.setValue(MomentaryIntegrationTimeSlidingWindow400);
    MomentaryIntegrationTime.label = QStringLiteral("Integration");
    ShortWeightingTime.value = 3;
    SilenceGate.value = -70.0f;
    SilenceGate.offAllowed = true;
    SilenceGate.unit = QStringLiteral("LKFS");
    IntegratedIntegrationHours.value = 1;
    RelativeGate.offAllowed = true;
    RelativeGate.value = -10.0f;
    IntegratedIntegrationSeconds.value = 0;
    IntegratedIntegrationDays.value = 0;
    IntegratedIntegrationMinutes.value = 0;
    MomentaryBarLabel.setValue(QStringLiteral("M"));
    ShortBarLabel.setValue(QStringLiteral("S"));
    IntegratedBarLabel.setValue(QStringLiteral("I"));
    LraBarLabel.setValue(QStringLiteral("LRA"));
    Headroom.value = -20;
    ScaleName.setValue(QStringLiteral("ItuBS1771"));
    WeightingFilter.setValue(WeightingFilterITU);
    setStandardChannelWeightings();
}

// For EBU this gives the ITU defaults, then target -23, LUFS for both units, scale "Ebu9", the
// sliding 400 ms window and a relative gate of -10.
void LoudnessLoudnessType::applyDefaults(Standard standard)
{
    const StandardRecord &defaults = record(standard);
    setItuDefaults();
    TargetLevel.value = defaults.targetLevel;
    TargetLevel.unit = QLatin1String(defaults.unit);
    SilenceGate.unit = QLatin1String(defaults.unit);
    ScaleName.setValue(QLatin1String(defaults.scaleName));
    MomentaryIntegrationTime.setValue(::MomentaryIntegrationTime(defaults.momentaryIntegrationTime));
    RelativeGate.value = defaults.relativeGate;
}

// Applies that row's defaults whatever the instance's own row is. Its next load still reapplies
// its own fixed values.
void LoudnessLoudnessType::setEbuDefaults()
{
    applyDefaults(Standard::Ebu);
}

void LoudnessLoudnessType::setAtscDefaults()
{
    applyDefaults(Standard::Atsc);
}

void LoudnessLoudnessType::setAribDefaults()
{
    applyDefaults(Standard::Arib);
}

// Mode 0 (EBU) always forces -10. Mode 2 (ITU, ATSC, ARIB) keeps off but puts any other value back
// to -10. Mode 1 (Custom) keeps what was loaded.
void LoudnessLoudnessType::correctRelativeGate()
{
    const int mode = getGateEditMode();
    if (mode == 0 || (mode == 2 && !isOff(RelativeGate.value)))
        RelativeGate.value = -10.0f;
}
