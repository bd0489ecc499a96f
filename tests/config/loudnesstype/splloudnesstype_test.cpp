/*
 * Tests the SPL loudness type. The checks cover its defaults, the numeric and label offsets
 * derived from the reference level, and the display range taken from the SPL scale's thresholds.
 * They also cover the ballistics words with the instrument hook, the momentary time chosen by the
 * SPL integration setting, and the channel weightings and SPL sum by channel mode. The ballistics
 * hook is a process-wide install, and the test removes it again before its final call.
 */
#include "loudnesstypefixture.h"

#include "config/loudnesstype/instrumentballistik.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using SplLoudnessTypeTest = LoudnessTypeFixture;

TEST_F(SplLoudnessTypeTest, Defaults)
{
    SplLoudnessType spl(group.group());
    EXPECT_EQ(spl.name.getValue(), "SPL");
    EXPECT_EQ(spl.ScaleName.getValue(), "Spl");
    EXPECT_EQ(spl.WeightingFilter.getValue(), WeightingFilterAwt);
    EXPECT_EQ(spl.WeightingFilter.getDisplayValue(), "A (Leq(A))");
    EXPECT_EQ(spl.ReferenceLevel.value, 78);
    EXPECT_EQ(spl.ReferenceLevel.minimum, 68);
    EXPECT_EQ(spl.ReferenceLevel.maximum, 88);
    EXPECT_EQ(spl.SplIntegration.getValue(), SplIntegrationFast);
    EXPECT_TRUE(spl.ChannelWeightings.empty());
    // All six bar styles, 0 to 5, are offered.
    EXPECT_EQ(spl.getPossibleBarStyles(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(spl.getChannelLabels(), QStringList({"SPL"}));
    EXPECT_TRUE(spl.isSplMeasurement());
    EXPECT_TRUE(spl.isCustomizable());
    EXPECT_FALSE(spl.isLoudnessSumAllowed());
    EXPECT_FALSE(spl.isRadarAllowed());
    EXPECT_TRUE(spl.isEbuMode());
    EXPECT_EQ(spl.getTargetLevel(), 0);
    EXPECT_EQ(spl.getRadarMode(), 1);
    EXPECT_EQ(spl.getIntegrationFrameInterval(), 6);
    EXPECT_EQ(spl.getChannelWeightingOffset(), 0.0f);
}

TEST_F(SplLoudnessTypeTest, OffsetsFollowTheReferenceLevel)
{
    SplLoudnessType spl(group.group());
    const struct
    {
        int reference;
        int numeric;
        int label;
    } cases[] = {{78, 99, 0}, {68, 89, -10}, {88, 109, 10}};
    for (const auto &c : cases) {
        spl.ReferenceLevel.value = c.reference;
        EXPECT_EQ(spl.getNumericOffset(), c.numeric) << c.reference;
        EXPECT_EQ(spl.getScaleLabelOffset(), c.label) << c.reference;
        EXPECT_EQ(spl.getReferenceLevel(), c.reference);
    }
}

TEST_F(SplLoudnessTypeTest, DisplayRangeFromTheSplScale)
{
    SplLoudnessType spl(group.group());
    spl.ReferenceLevel.value = 88;
    // Non-zero starting values show which outputs the call overwrites.
    int min = -5;
    int max = 5;
    spl.getMinMaxSplDisplayValues(min, max);
    // Spl.ska's thresholds 35.5 and 99 come back in tenths, 355 and 990, each with 100 added for
    // the reference of 88.
    EXPECT_EQ(min, 355 + 100);
    EXPECT_EQ(max, 990 + 100);

    // Both thresholds 0: no offset.
    spl.ScaleName.setValue("SplZero");
    spl.getMinMaxSplDisplayValues(min, max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 0);

    // Not an SPL scale (an unknown name gives Dig60): the caller's values stay.
    spl.ScaleName.setValue("NoSuchScale");
    min = -5;
    max = 5;
    spl.getMinMaxSplDisplayValues(min, max);
    EXPECT_EQ(min, -5);
    EXPECT_EQ(max, 5);
}

// Records the word and instrument that reach the hook and replaces the word, so the test can see
// whether the type called it.
class RecordingBallistik : public InstrumentBallistik
{
public:
    void calculateSplBallistik(Instrument *instrument, int &w1) override
    {
        seen = w1;
        asked = instrument;
        w1 = 525532;
    }
    int seen = 0;
    Instrument *asked = nullptr;
};

TEST_F(SplLoudnessTypeTest, BallistikWordsAndTheInstrumentsHook)
{
    SplLoudnessType spl(group.group());
    int w[4];
    group.digital = true;
    // A digital group gives one fixed set of four words, while an analogue group at reference 70
    // with slow integration gives another.
    spl.calculateBallistik(nullptr, w[0], w[1], w[2], w[3]);
    EXPECT_EQ(std::vector<int>(w, w + 4), (std::vector<int>{0x100000, 0x7FFFFF, 0x100000, 0xC0000}));
    group.digital = false;
    spl.ReferenceLevel.value = 70;
    spl.SplIntegration.setValue(SplIntegrationSlow);
    spl.calculateBallistik(nullptr, w[0], w[1], w[2], w[3]);
    EXPECT_EQ(std::vector<int>(w, w + 4), (std::vector<int>{0x2D1818, 0x2D1818, 0x100000, 0x404DE}));

    RecordingBallistik hook;
    InstrumentBallistik::install(&hook);
    // The hook's own address serves as a non-null instrument; the type only passes it on to the
    // hook.
    Instrument *instrument = reinterpret_cast<Instrument *>(&hook);
    spl.calculateBallistik(instrument, w[0], w[1], w[2], w[3]);
    spl.calculateBallistik(nullptr, w[0], w[1], w[2], w[3]);
    InstrumentBallistik::install(nullptr);
    // Only the call that had an instrument reached the hook, which saw the computed word before
    // replacing it; the following call without an instrument wrote the computed word back.
    EXPECT_EQ(hook.seen, 0x2D1818);
    EXPECT_EQ(hook.asked, instrument);
    EXPECT_EQ(w[0], 0x2D1818); // no instrument, no hook
    spl.calculateBallistik(instrument, w[0], w[1], w[2], w[3]);
    EXPECT_EQ(w[0], 0x2D1818); // nothing installed
}

TEST_F(SplLoudnessTypeTest, IntegrationTimes)
{
    SplLoudnessType spl(group.group());
    // Fast integration picks the 125 ms momentary time and slow picks 1000 ms; only entries 0 and
    // 5 are offered.
    EXPECT_EQ(spl.getMomentaryIntegrationTime(), MomentaryIntegrationTime125);
    spl.SplIntegration.setValue(SplIntegrationSlow);
    EXPECT_EQ(spl.getMomentaryIntegrationTime(), MomentaryIntegrationTime1000);
    EXPECT_EQ(spl.getPossibleMomentaryIntegrationTimes(), (std::vector<int>{0, 5}));
}

TEST_F(SplLoudnessTypeTest, WeightingsAndSplSumByChannelMode)
{
    SplLoudnessType spl(group.group());
    EXPECT_TRUE(spl.getStandardChannelWeightings().empty());
    // With six surround labels every channel gets weight 0 except LFE, which is switched off with
    // minus infinity; with no labels the list is empty.
    group.labels = QStringList({"L", "R", "C", "LFE", "LS", "RS"});
    group.surround = true;
    const float off = -std::numeric_limits<float>::infinity();
    EXPECT_EQ(spl.getStandardChannelWeightings(), (std::vector<float>{0, 0, 0, off, 0, 0}));
    // SPL sum is allowed for surround and stereo groups but not for single ones.
    EXPECT_TRUE(spl.isSplSumAllowed());
    group.surround = false;
    group.stereo = true;
    EXPECT_TRUE(spl.isSplSumAllowed());
    group.stereo = false;
    group.single = true;
    EXPECT_FALSE(spl.isSplSumAllowed());
}

} // namespace
