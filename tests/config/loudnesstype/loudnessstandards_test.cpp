/*
 * Checks the loudness standards built by name (ITU_BS_1771, EBU, ARIB, ATSC and Custom) against
 * the fixture's group, whose labels, channel-mode flags, digital flag and dBFS calibration the
 * tests set directly. make builds a type from its standard name, and reload stores chosen settings
 * in a LoudnessType element and loads them back, which shows the corrections each standard applies
 * while loading. The tests cover the default values, the channel weightings derived from the
 * labels, which instruments are offered per channel mode, scale offsets, the display range, the
 * ballistics words and what counts as EBU mode.
 */
#include "loudnesstypefixture.h"

#include "config/loudnesstype/aribloudnesstype.h"
#include "config/loudnesstype/atscloudnesstype.h"
#include "config/loudnesstype/customloudnesstype.h"
#include "config/loudnesstype/ebuloudnesstype.h"
#include "config/loudnesstype/ituloudnesstype.h"
#include "datamodel/configxmlnode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>

namespace {

// Stands for a gate that is switched off, and in the expected weightings for a channel such as LFE
// that is left out of the sum.
const float off = -std::numeric_limits<float>::infinity();

class LoudnessStandardsTest : public LoudnessTypeFixture
{
protected:
    std::unique_ptr<LoudnessLoudnessType> make(const char *name)
    {
        // The static_cast holds only for the standard names used here, each of which
        // createLoudnessType builds as a LoudnessLoudnessType.
        return std::unique_ptr<LoudnessLoudnessType>(
            static_cast<LoudnessLoudnessType *>(createLoudnessType(name, group.group())));
    }

    // A stored type of the standard with the given settings, loaded anew.
    std::unique_ptr<LoudnessLoudnessType> reload(const char *name,
                                                 std::initializer_list<std::pair<const char *, const char *>> values)
    {
        std::unique_ptr<ConfigXmlNode> stored(ConfigXmlNode::createRoot("LoudnessType"));
        for (const auto &value : values)
            stored->addValue(value.first, value.second);
        // The type is created with its defaults before load, so any setting the element leaves out
        // keeps the standard's default.
        auto type = make(name);
        type->load(stored.get());
        return type;
    }
};

TEST_F(LoudnessStandardsTest, DefaultsOfEachStandard)
{
    const struct
    {
        const char *name;
        int target;
        const char *unit;
        const char *scale;
        int tolerance;
        int radarMode;
        int gateEditMode;
        bool shortTimeEditable;
        bool customizable;
    } cases[] = {
        {"ITU_BS_1771", -24, "LKFS", "ItuBS1771", 2, 0, 2, true, false},
        {"EBU", -23, "LUFS", "Ebu9", 1, 1, 0, false, false},
        {"ARIB", -24, "LKFS", "ATSC0", 0, 1, 2, false, false},
        {"ATSC", -24, "LKFS", "ATSC0", 2, 0, 2, true, false},
        {"Custom", -23, "LUFS", "Ebu9", 0, 1, 1, false, true},
    };
    // The two labels give ChannelWeightings two entries, both 0.
    group.labels = QStringList({"L", "R"});
    for (const auto &c : cases) {
        auto type = make(c.name);
        EXPECT_EQ(type->TargetLevel.value, c.target) << c.name;
        EXPECT_EQ(type->TargetLevel.unit, c.unit) << c.name;
        EXPECT_EQ(type->SilenceGate.unit, c.unit) << c.name;
        EXPECT_EQ(type->RelativeGate.unit, "LU") << c.name;
        // The default value stays -23 even for the standards whose current target is -24, so the
        // current value and the default can differ.
        EXPECT_EQ(type->TargetLevel.defaultValue, -23) << c.name;
        EXPECT_EQ(type->ScaleName.getValue(), c.scale) << c.name;
        EXPECT_EQ(type->getDefaultToleranceRange(), c.tolerance) << c.name;
        EXPECT_EQ(type->getRadarMode(), c.radarMode) << c.name;
        EXPECT_EQ(type->getGateEditMode(), c.gateEditMode) << c.name;
        EXPECT_EQ(type->isShortTimeEditable(), c.shortTimeEditable) << c.name;
        EXPECT_EQ(type->isCustomizable(), c.customizable) << c.name;
        EXPECT_EQ(type->MomentaryIntegrationTime.getValue(), MomentaryIntegrationTimeSlidingWindow400) << c.name;
        EXPECT_EQ(type->MomentaryIntegrationTime.label, "Integration") << c.name;
        EXPECT_EQ(type->ShortWeightingTime.value, 3) << c.name;
        EXPECT_EQ(type->SilenceGate.value, -70.0f) << c.name;
        EXPECT_TRUE(type->SilenceGate.offAllowed && type->RelativeGate.offAllowed) << c.name;
        EXPECT_EQ(type->RelativeGate.value, -10.0f) << c.name;
        EXPECT_EQ(type->IntegratedIntegrationHours.value, 1) << c.name;
        EXPECT_EQ(type->Headroom.value, -20) << c.name;
        EXPECT_EQ(type->WeightingFilter.getValue(), WeightingFilterITU) << c.name;
        EXPECT_EQ(type->getChannelLabels(), QStringList({"M", "S", "I", "LRA", "TPmax", "Mmax", "Smax"})) << c.name;
        EXPECT_EQ(static_cast<const std::vector<float> &>(type->ChannelWeightings), (std::vector<float>{0, 0}))
            << c.name;
        EXPECT_EQ(type->getPossibleBarStyles(), (std::vector<int>{1, 2, 3, 4, 5})) << c.name;
        EXPECT_EQ(type->getChannelWeightingOffset(), -3.01f) << c.name;
        EXPECT_EQ(type->getIntegrationFrameInterval(), 6) << c.name;
    }
    // ITU offers one momentary time, EBU offers 8 to 16, and Custom offers everything from 0 to 16
    // except 3.
    EXPECT_EQ(make("ITU_BS_1771")->getPossibleMomentaryIntegrationTimes(), (std::vector<int>{10}));
    EXPECT_EQ(make("EBU")->getPossibleMomentaryIntegrationTimes(),
              (std::vector<int>{8, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(make("Custom")->getPossibleMomentaryIntegrationTimes(),
              (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
}

TEST_F(LoudnessStandardsTest, StandardChannelWeightings)
{
    const struct
    {
        QStringList labels;
        std::vector<float> weightings;
    } cases[] = {
        {{"L", "R"}, {0, 0}},
        {{"L", "R", "C", "LFE", "LS", "RS"}, {0, 0, 0, off, 1.5f, 1.5f}},
        {{"L", "R", "C", "S"}, {0, 0, 0, 1.5f}},
        {{"L", "R", "C", "LFE", "LSR", "RSR", "LS", "RS"}, {0, 0, 0, off, 1.5f, 1.5f, 1.5f, 1.5f}},
        {{"M"}, {3.0f}},
        {{}, {}},
        {{"l", "ls"}, {0, 0}},
    };
    // A single type is reused across the cases, which shows the weightings are worked out from the
    // current labels on every call rather than stored.
    auto ebu = make("EBU");
    for (const auto &c : cases) {
        group.labels = c.labels;
        // "LS" gets 1.5 but lower-case "ls" gets 0, so labels match case-sensitively; a single "M"
        // gets 3.0 and an empty label list gives an empty result.
        EXPECT_EQ(ebu->getStandardChannelWeightings(), c.weightings) << c.labels.join(" ").toStdString();
    }
    LoudnessTypeHost::install(nullptr);
    // Without a host the type cannot see any labels and returns no weightings.
    EXPECT_TRUE(ebu->getStandardChannelWeightings().empty());
}

TEST_F(LoudnessStandardsTest, OffersByChannelMode)
{
    auto itu = make("ITU_BS_1771");
    auto custom = make("Custom");
    EXPECT_FALSE(itu->isLoudnessSumAllowed());
    // The flags switch the answers: loudness sum needs a single-channel mode, and radar needs
    // stereo on ITU but is refused on Custom even then.
    group.single = true;
    EXPECT_TRUE(itu->isLoudnessSumAllowed());
    EXPECT_TRUE(itu->isLoudnessNumericAllowed());
    EXPECT_FALSE(itu->isRadarAllowed());
    group.single = false;
    group.stereo = true;
    EXPECT_TRUE(itu->isRadarAllowed());
    EXPECT_FALSE(custom->isRadarAllowed());
    EXPECT_FALSE(itu->isSplSumAllowed());
    EXPECT_FALSE(itu->isSplMeasurement());
    EXPECT_FALSE(itu->isItuChartrecorderAllowed());
}

TEST_F(LoudnessStandardsTest, OffsetsOnCorrectionScalingScales)
{
    auto ebu = make("EBU");
    auto itu = make("ITU_BS_1771");
    itu->ScaleName.setValue("Ebu9");
    for (int target : {-23, -24}) {
        ebu->TargetLevel.value = target;
        itu->TargetLevel.value = target;
        // On Ebu9 the numeric offset follows the target, and the label offset is -23 minus the
        // target, so a target of -24 gives a label offset of 1; ITU stays at 0 on the same scale.
        EXPECT_EQ(ebu->getNumericOffset(), target);
        EXPECT_EQ(ebu->getScaleLabelOffset(), -23 - target);
        EXPECT_EQ(itu->getNumericOffset(), 0);
        EXPECT_EQ(itu->getScaleLabelOffset(), 0);
    }
    // On the absolute scale both offsets drop to 0 and the headroom reads -24.
    ebu->ScaleName.setValue("Ebu9abs");
    EXPECT_EQ(ebu->getNumericOffset(), 0);
    EXPECT_EQ(ebu->getScaleLabelOffset(), 0);
    EXPECT_EQ(ebu->getHeadroom(), -24);
    ebu->ScaleName.setValue("Ebu9");
    ebu->Headroom.value = -5;
    // A headroom of -5 on Ebu9 reads back as 0.
    EXPECT_EQ(ebu->getHeadroom(), 0);
}

TEST_F(LoudnessStandardsTest, DisplayRange)
{
    auto ebu = make("EBU"); // Ebu9: thresholds -40 and 20, first level -18, CorrectionScaling
    int min = 0;
    int max = 0;
    ebu->getMinMaxSplDisplayValues(min, max);
    EXPECT_EQ(min, -700);
    EXPECT_EQ(max, 200);
    ebu->SilenceGate.value = off;
    ebu->getMinMaxSplDisplayValues(min, max);
    // The result is in tenths, so the -41 from the sum in the comment becomes -410.
    EXPECT_EQ(min, -410); // -18 + -23 below the threshold -40
    auto itu = make("ITU_BS_1771"); // no CorrectionScaling, first level -21, thresholds 0
    itu->getMinMaxSplDisplayValues(min, max);
    EXPECT_EQ(min, -700 + 240);
    EXPECT_EQ(max, 0);
    itu->SilenceGate.value = off;
    itu->getMinMaxSplDisplayValues(min, max);
    EXPECT_EQ(min, -210);
}

TEST_F(LoudnessStandardsTest, BallistikWords)
{
    auto ebu = make("EBU");
    int w[4];
    // Relative scale: |BarReferenz| 18, digital.
    group.digital = true;
    ebu->calculateBallistik(nullptr, w[0], w[1], w[2], w[3]);
    // The up word grows with the 5 dB between the target 23 and the bar reference 18; the down
    // word follows the target alone.
    const int up = int(float(std::pow(10.0, double((23.0f - 18.0f) + 0.0f) / 20.0)) * 1048576.0f);
    const int down = int(float(std::pow(10.0, double(-23.0f) / 20.0)) * 8388607.0f);
    EXPECT_EQ(std::vector<int>(w, w + 4), (std::vector<int>{up, down, up, down}));
    // Absolute scale, digital and analogue.
    ebu->ScaleName.setValue("Ebu9abs");
    ebu->calculateBallistik(nullptr, w[0], w[1], w[2], w[3]);
    const float g = float(std::pow(10.0, -23.0 / 20.0));
    // On the absolute scale the first pair is fixed and only the second pair follows the target.
    EXPECT_EQ(std::vector<int>(w, w + 4),
              (std::vector<int>{0x100000, 0x7FFFFF, int(g * 1048576.0f), int(g * 8388607.0f)}));
    group.digital = false;
    // In analogue, the 18 dB for 0 dBFS, set against the default headroom, gives 6 dB in both
    // pairs.
    group.dbFor0dbfs = 18.0f;
    ebu->calculateBallistik(nullptr, w[0], w[1], w[2], w[3]);
    const float a = float(std::pow(10.0, 6.0 / 20.0));
    const float b = float(std::pow(10.0, (-6.0 - 23.0) / 20.0));
    EXPECT_EQ(std::vector<int>(w, w + 4), (std::vector<int>{int(a * 1048576.0f), int(8388607.0f / a),
                                                            int(b * 1048576.0f), int(b * 8388607.0f)}));
}

TEST_F(LoudnessStandardsTest, LoadCorrections)
{
    // A gate switched off in storage comes back at -10 on EBU but stays off on ITU, while ITU also
    // forces a stored -20 back to -10 and Custom keeps it.
    EXPECT_EQ(reload("EBU", {{"RelativeGate", "-inf"}})->RelativeGate.value, -10.0f);
    EXPECT_EQ(reload("ITU_BS_1771", {{"RelativeGate", "-inf"}})->RelativeGate.value, off);
    EXPECT_EQ(reload("ITU_BS_1771", {{"RelativeGate", "-20"}})->RelativeGate.value, -10.0f);
    EXPECT_EQ(reload("Custom", {{"RelativeGate", "-20"}})->RelativeGate.value, -20.0f);

    auto arib = reload("ARIB", {{"TargetLevel", "-27"}, {"ScaleName", "Ebu9"}});
    // ARIB forces both its target and its scale back to its own values, whereas EBU keeps what was
    // stored.
    EXPECT_EQ(arib->TargetLevel.value, -24);
    EXPECT_EQ(arib->ScaleName.getValue(), "ATSC0");
    auto ebu = reload("EBU", {{"TargetLevel", "-27"}, {"ScaleName", "Ebu18"}});
    EXPECT_EQ(ebu->TargetLevel.value, -27);
    EXPECT_EQ(ebu->ScaleName.getValue(), "Ebu18");

    const char *m500 = "MomentaryIntegrationTime500";
    const char *w1000 = "MomentaryIntegrationTimeSlidingWindow1000";
    EXPECT_EQ(reload("Custom", {{"MomentaryIntegrationTime", m500}})->getMomentaryIntegrationTime(), 2);
    EXPECT_EQ(reload("Custom", {{"MomentaryIntegrationTime", w1000}})->getMomentaryIntegrationTime(), 16);
    // Custom maps the two stored names to 2 and 16, while ITU falls back to 10, the only time it
    // offers.
    EXPECT_EQ(reload("ITU_BS_1771", {{"MomentaryIntegrationTime", w1000}})->getMomentaryIntegrationTime(), 10);

    // Stored weightings survive only on the customizable standard.
    group.labels = QStringList({"L", "R"});
    EXPECT_EQ(static_cast<const std::vector<float> &>(
                  reload("EBU", {{"ChannelWeightings", "1,2"}})->ChannelWeightings),
              (std::vector<float>{0, 0}));
    EXPECT_EQ(static_cast<const std::vector<float> &>(
                  reload("Custom", {{"ChannelWeightings", "1,2"}})->ChannelWeightings),
              (std::vector<float>{1, 2}));
}

TEST_F(LoudnessStandardsTest, EbuMode)
{
    group.labels = QStringList({"L", "R"});
    // The freshly built EBU type counts as EBU mode; each change below is applied to its own new
    // type, so exactly one departure makes it fail.
    EXPECT_TRUE(make("EBU")->isEbuMode());
    const std::function<void(LoudnessLoudnessType &)> changes[] = {
        [](LoudnessLoudnessType &t) { t.TargetLevel.value = -24; },
        [](LoudnessLoudnessType &t) { t.ScaleName.setValue("ATSC0"); },
        [](LoudnessLoudnessType &t) { t.ScaleName.setValue("ebu9"); },
        [](LoudnessLoudnessType &t) { t.ShortWeightingTime.value = 4; },
        [](LoudnessLoudnessType &t) { t.SilenceGate.value = off; },
        [](LoudnessLoudnessType &t) { t.RelativeGate.value = off; },
        [](LoudnessLoudnessType &t) { t.MomentaryIntegrationTime.setValue(MomentaryIntegrationTimeSlidingWindow500); },
        [](LoudnessLoudnessType &t) { t.ChannelWeightings[1] = 0.5f; },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        auto ebu = make("EBU");
        changes[i](*ebu);
        EXPECT_FALSE(ebu->isEbuMode()) << i;
    }
    // These other Ebu scales keep EBU mode, so the scale check accepts more than just the default
    // Ebu9.
    for (const char *scale : {"Ebu3", "Ebu18abs", "Ebu18", "Ebu9abs"}) {
        auto ebu = make("EBU");
        ebu->ScaleName.setValue(scale);
        EXPECT_TRUE(ebu->isEbuMode()) << scale;
    }
    auto itu = make("ITU_BS_1771");
    itu->TargetLevel.value = -30;
    // The test expects EBU mode on an ITU type with the target at -30, so the answer does not
    // depend on the standard's own target.
    EXPECT_TRUE(itu->isEbuMode());
}

TEST_F(LoudnessStandardsTest, DefaultSettersChangeValuesNotTheClass)
{
    auto itu = make("ITU_BS_1771");
    itu->TpMaxBarLabel.setValue("TP");
    // The EBU defaults change the values but leave a custom bar label, the ITU label and ITU's
    // zero numeric offset as they were.
    itu->setEbuDefaults();
    EXPECT_EQ(itu->TargetLevel.value, -23);
    EXPECT_EQ(itu->ScaleName.getValue(), "Ebu9");
    EXPECT_EQ(itu->TpMaxBarLabel.getValue(), "TP");
    EXPECT_EQ(itu->getLabel(), "ITU BS.1771");
    EXPECT_EQ(itu->getNumericOffset(), 0);
    itu->setAtscDefaults();
    EXPECT_EQ(itu->TargetLevel.unit, "LKFS");
    EXPECT_EQ(itu->ScaleName.getValue(), "ATSC0");
}

} // namespace
