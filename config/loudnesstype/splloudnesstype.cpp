/*
 * Implements the SPL loudness type on the "Spl" scale, with WeightingFilterAwt, a ReferenceLevel
 * attribute and a slow or fast SplIntegration attribute. The reference level shifts the numeric
 * offset, the scale-label offset and the SPL display limits. The integration setting picks one of
 * two momentary integration times. The ballistics words depend on whether the group is digital,
 * and an instrument may adjust one of them. The standard channel weightings are built from the
 * group's logical channel labels.
 */
#include "config/loudnesstype/splloudnesstype.h"

#include "config/loudnesstype/instrumentballistik.h"
#include "config/loudnesstype/loudnessmenufields.h"
#include "config/meterscale.h"
#include "utility/mathutils.h"

#include <limits>

namespace {

const EnumItemRecord<SplIntegration> splIntegrationTable[] = {
    {SplIntegrationSlow, "SplIntegrationSlow", QT_TRANSLATE_NOOP("SettingsSplIntegration", "slow")},
    {SplIntegrationFast, "SplIntegrationFast", QT_TRANSLATE_NOOP("SettingsSplIntegration", "fast")},
};

// The reference level the "Spl" scale is labelled for.
const int scaleReferenceLevel = 78;

} // namespace

void initSplLoudnessTypeDefines()
{
    // Must run before the constructor, because its SplIntegration attribute takes its items from
    // this list.
    addEnumItems(splIntegrationTable, "SplIntegration");
}

SplLoudnessType::SplLoudnessType(AudioGroup *group) : LoudnessType(group)
{
    setName(QStringLiteral("SPL"));
    WeightingFilter.setValue(WeightingFilterAwt);
    ScaleName.setValue(QStringLiteral("Spl"));
    ReferenceLevel.init(this, QStringLiteral("ReferenceLevel"), QT_TRANSLATE_NOOP("Settings", "Reference Level"), 78,
                        68,
                        88, 78, QStringLiteral("dB"));
    SplIntegration.init(this, QStringLiteral("SplIntegration"), QT_TRANSLATE_NOOP("Settings", "Integration"),
                        enumItems<::SplIntegration>(), SplIntegrationFast);
}

SplLoudnessType::~SplLoudnessType() = default;

QString SplLoudnessType::getLabel() const
{
    return QStringLiteral("SPL");
}

void SplLoudnessType::addMenuFields(LoudnessMenu *menu)
{
    // Without an installed LoudnessMenuFields the menu gets no SPL fields.
    if (LoudnessMenuFields *fields = LoudnessMenuFields::instance())
        fields->addSplFields(this, menu);
}

std::vector<int> SplLoudnessType::getPossibleBarStyles() const
{
    return {0, 1, 2, 3, 4, 5};
}

int SplLoudnessType::getNumericOffset() const
{
    // Example: reference 78 gives 99.
    return ReferenceLevel.value + 21;
}

int SplLoudnessType::getScaleLabelOffset() const
{
    // Example: reference 88 gives +10, and 68 gives -10.
    return ReferenceLevel.value - scaleReferenceLevel;
}

bool SplLoudnessType::isSplSumAllowed() const
{
    // Without a host both answers are false, so no sum is offered.
    return isStereoGroup() || isSurroundGroup();
}

bool SplLoudnessType::isSplMeasurement() const
{
    return true;
}

int SplLoudnessType::getReferenceLevel() const
{
    return ReferenceLevel.value;
}

void SplLoudnessType::getMinMaxSplDisplayValues(int &min, int &max) const
{
    // On a scale that is not SPL, min and max stay as the caller set them. Example: thresholds of
    // 30 and 120 dB give 300 and 1200; at reference 88 both move by 100, to 400 and 1300. Two zero
    // thresholds are left unshifted.
    const MeterScale *scale = getScale();
    if (!scale->isSpl())
        return;
    min = truncateToInt(scale->getNumDisplayThresholdLow() * 10.0f);
    max = truncateToInt(scale->getNumDisplayThresholdHigh() * 10.0f);
    if (min != 0 || max != 0) {
        const int offset = getScaleLabelOffset() * 10;
        min += offset;
        max += offset;
    }
}

void SplLoudnessType::calculateBallistik(Instrument *instrument, int &w1, int &w2, int &w3, int &w4) const
{
    // This w1 holds for digital groups, while analogue groups set their own. Only w1 can then
    // change per instrument, and only when both an instrument and an InstrumentBallistik are
    // present.
    w1 = 0x100000;
    if (isDigitalGroup()) {
        w4 = 0xC0000;
        w2 = 0x7FFFFF;
    } else {
        w4 = 0x404DE;
        w2 = 0x2D1818;
        w1 = 0x2D1818;
    }
    w3 = 0x100000;
    InstrumentBallistik *ballistik = InstrumentBallistik::instance();
    if (instrument && ballistik)
        ballistik->calculateSplBallistik(instrument, w1);
}

int SplLoudnessType::getMomentaryIntegrationTime() const
{
    // Slow gives MomentaryIntegrationTime1000 and fast gives MomentaryIntegrationTime125, the only
    // two values getPossibleMomentaryIntegrationTimes offers.
    return SplIntegration.getValue() == SplIntegrationSlow ? MomentaryIntegrationTime1000
                                                            : MomentaryIntegrationTime125;
}

std::vector<int> SplLoudnessType::getPossibleMomentaryIntegrationTimes() const
{
    return {MomentaryIntegrationTime125, MomentaryIntegrationTime1000};
}

QStringList SplLoudnessType::getChannelLabels() const
{
    return {QStringLiteral("SPL")};
}

float SplLoudnessType::getChannelWeightingOffset() const
{
    return 0.0f;
}

std::vector<float> SplLoudnessType::getStandardChannelWeightings() const
{
    std::vector<float> weightings;
    // Gives one weighting per logical channel, in channel order: LFE gets negative infinity and
    // every other channel 0. Example: L, R, C, LFE give 0, 0, 0, -inf. A group without a channel
    // mode or a host gives an empty list.
    for (const QString &label : getLogicalChannelLabels())
        weightings.push_back(label == QLatin1String("LFE") ? -std::numeric_limits<float>::infinity() : 0.0f);
    return weightings;
}

bool SplLoudnessType::isCustomizable() const
{
    return true;
}
