/*
 * Tests of the words the programme meter computes for its processor: the three ballistics words
 * per channel, the loudness bar word, the sum and difference gains written into a mix group, the
 * gain switch and the configuration restart. The expected words are rebuilt here from the scale's
 * reference values and the PpmDsp ballistics table using q23, so each check follows the same path
 * from dB to factor to word. Stdout is captured wherever the setup prints.
 */
#include "config/meterscale.h"
#include "dsp/ppmdsp.h"
#include "instrument/instrumentsplballistik.h"
#include "instrument/meterscalelookup.h"
#include "programmeterfixture.h"

#include <cmath>

namespace {

// The word a level factor gives: rounded to single precision, times
// 8388607 in single precision, truncated.
int q23(double factor)
{
    // Worked: q23(0.125) is 1048575.875 truncated to 1048575, which is why unity words read
    // 1048575 and not 2^20. q23(0.5) likewise truncates to 4194303.
    return int(float(factor) * 8388607.0f);
}

class ProgramMeterSetupTest : public ProgramMeterFixture
{
protected:
    std::vector<int> ballistics(ProgramMeterInstrument &meter, int channel = 0)
    {
        // The words start at known values, so any word the setup rewrites can be told apart from
        // its start value.
        int words[3] = {1048576, 1048576, 8388607};
        testing::internal::CaptureStdout();
        meter.setupBallistik(channel, words);
        printed = testing::internal::GetCapturedStdout();
        return {words[0], words[1], words[2]};
    }
    std::string printed;
};

TEST_F(ProgramMeterSetupTest, DigitalWordsWithoutScaleFlags)
{
    ProgramMeterInstrument meter(group(2, true));
    meter.getPpmBarConfig()->Scale.setValue("TestPlain");
    const MeterScale *plain = findMeterScale("TestPlain");
    ASSERT_EQ(plain->getName(), "TestPlain");
    const double y = double(plain->getNumReferenz() - plain->getNumReferenzOffset());
    // Without scale flags, both first words are the plain 0.125 factor. The third word is the
    // scale's reference minus its offset, turned from dB into a factor.
    EXPECT_EQ(ballistics(meter),
              (std::vector<int>{1048575, 1048575, q23(std::pow(10.0, y / 20.0))}));
    // The digital default scale adds back what the detector's integration
    // takes from a steady tone.
    meter.getPpmBarConfig()->Scale.setValue("Dig60");
    ASSERT_TRUE(findMeterScale("Dig60")->isIntegrationCorrection());
    const PpmDsp::Ballistics entry =
        PpmDsp::getPpmBalData(int(meter.getPpmBarConfig()->IntegrationTime.getValue()));
    // With integration correction, the first word carries the table's digital correction for the
    // meter's integration time, scaled by the same 0.125.
    EXPECT_EQ(ballistics(meter)[0], q23(std::pow(10.0, double(entry.digitalCorrection) / 20.0) * 0.125));
}

TEST_F(ProgramMeterSetupTest, AnalogueWordsFollowTheChannelsCalibration)
{
    AudioGroup *analogue = group(2, false);
    ProgramMeterInstrument meter(analogue);
    const PpmDsp::Ballistics entry =
        PpmDsp::getPpmBalData(int(meter.getPpmBarConfig()->IntegrationTime.getValue()));
    const std::vector<int> words = ballistics(meter);
    // The first analogue word uses the same table entry's analogue correction, taken from 0.4 dB.
    EXPECT_EQ(words[0], q23(std::pow(10.0, double(0.4f - entry.analogCorrection) / 20.0) * 0.125));
    // The test world's channels are calibrated to 6.0 dBu: F = 6 - 6 = 0.
    EXPECT_EQ(words[1], q23(0.125));
    GroupRecord *record = world.addGroup();
    record->digital = false;
    record->calibrations = {0, 0};
    ProgramMeterInstrument uncalibrated(InstrumentWorld::audioGroup(record));
    // Worked: calibrations of 0 give F = 6 - 0 = 6 dB, so the word is q23 of 10^(6/20) × 0.125.
    EXPECT_EQ(ballistics(uncalibrated)[1], q23(std::pow(10.0, 6.0 / 20.0) * 0.125));
    // Corrected for the NHK reference: F grows by 24 - reference.
    uncalibrated.getPpmBarConfig()->Scale.setValue("TestReference");
    uncalibrated.getPpmBarConfig()->NhkReference.value = 18;
    // Worked: with reference 18, F = 6 + (24 - 18) = 12 dB.
    EXPECT_EQ(ballistics(uncalibrated)[1], q23(std::pow(10.0, 12.0 / 20.0) * 0.125));
}

TEST_F(ProgramMeterSetupTest, TruePeakScalesGiveHalfScaleOnBothDomains)
{
    for (bool digital : {true, false}) {
        ProgramMeterInstrument meter(group(2, digital));
        meter.getPpmBarConfig()->Scale.setValue("TestTruePeak");
        // 4194303 is q23(0.5) in both domains. Only the analogue setup prints the true-peak
        // notice.
        EXPECT_EQ(ballistics(meter)[2], 4194303) << digital;
        EXPECT_EQ(printed.find("Analog TRUE PEAK") != std::string::npos, !digital);
    }
}

TEST_F(ProgramMeterSetupTest, LoudnessBarWordFollowsDomainArrangementAndScale)
{
    const struct
    {
        bool digital;
        BarStyle style;
        const char *scale;
        int word;
    } cases[] = {
        {false, BarStyleDual, "Dig60", 2955288},
        {false, BarStylePpmBar, "TestTruePeak", 1048576},
        {true, BarStyleDual, "TestTruePeak", 12345},
        {true, BarStylePpmBar, "TestTruePeak", 525532},
        {true, BarStylePpmBar, "Dig60", 12345},
    };
    for (const auto &c : cases) {
        ProgramMeterInstrument meter(group(2, c.digital));
        meter.BarStyle.setValue(c.style);
        meter.getPpmBarConfig()->Scale.setValue(c.scale);
        int word = 12345;
        meter.calculateSplBallistik(word);
        EXPECT_EQ(word, c.word) << c.digital << " " << c.style << " " << c.scale;
    }
}

TEST_F(ProgramMeterSetupTest, TheLoudnessTypeReachesTheMeterThroughTheInstalledHook)
{
    ProgramMeterInstrument meter(group(2, true));
    meter.BarStyle.setValue(BarStylePpmBar);
    meter.getPpmBarConfig()->Scale.setValue("TestTruePeak");
    std::unique_ptr<LoudnessType> spl(createLoudnessType("SPL", nullptr));
    int w1 = 0, w2 = 0, w3 = 0, w4 = 0;
    spl->calculateBallistik(&meter, w1, w2, w3, w4);
    const int computed = w1;
    InstrumentBallistik::install(&instrumentSplBallistik);
    // Without the hook, the SPL type computes another word. With InstrumentBallistik installed,
    // the same call reaches the meter's own rule. The hook is removed before the checks, so later
    // tests start without it.
    spl->calculateBallistik(&meter, w1, w2, w3, w4);
    InstrumentBallistik::install(nullptr);
    // A digital meter of PPM bars on a true-peak scale lowers them by 6 dB.
    EXPECT_EQ(w1, 525532);
    EXPECT_NE(computed, 525532);
}

TEST_F(ProgramMeterSetupTest, SumDifferenceGainsOfTheMixGroup)
{
    ProgramMeterInstrument meter(group(2, true));
    int mix[4] = {7, 20, 0, 0};
    meter.updateSumDiffGains();
    // setSumDiffGroup keeps both the gain array and the channel number 20.
    meter.setSumDiffGroup(mix, 20);
    EXPECT_EQ(meter.m_sumDiffChannel, 20);
    // m3 is 2^20 × 10^(-3/20), the -3 dB factor. Each mode writes M into mix[2] and S into mix[3];
    // with m_sGain set, S becomes 10485760, which is 10 × 2^20.
    const int m3 = int(std::pow(10.0, double(-0.15f)) * 1048576.0);
    const struct
    {
        SumDiffMode mode;
        bool sGain;
        int m;
        int s;
    } cases[] = {{SumDiffMode6, true, 525532, 10485760},
                 {SumDiffMode6, false, 525532, 525532},
                 {SumDiffMode3, false, m3, m3},
                 {SumDiffMode3, true, m3, 10485760}};
    for (const auto &c : cases) {
        meter.SumDiffMode.setValue(c.mode);
        meter.m_sGain = c.sGain;
        meter.applySumDiffGains();
        EXPECT_EQ(mix[2], c.m);
        EXPECT_EQ(mix[3], c.s);
        EXPECT_EQ(mix[0], 7);
        EXPECT_EQ(mix[1], 20);
    }
}

TEST_F(ProgramMeterSetupTest, GainSwitchBlanksThePpmTextsUntilSwitchedOff)
{
    ProgramMeterInstrument meter(group(2, true));
    std::vector<FedOutputData *> outputs = feed(meter, 2);
    meter.setupDsp();
    outputs[0]->numeric = FedOutputData::wordOf(-6.0);
    // setGain drives the same switch that isGainOn reads. While gain is on, only the PPM text is
    // blanked, and switching it off brings the -6 dB text back.
    meter.setGain(true);
    EXPECT_TRUE(meter.isGainOn());
    EXPECT_STREQ(meter.getPpmBalNumDisplayValue(0), " ");
    meter.setGain(false);
    EXPECT_STRNE(meter.getPpmBalNumDisplayValue(0), " ");
}

TEST_F(ProgramMeterSetupTest, StartingTheConfigurationForgetsOutputsProcessorAndMixGroup)
{
    ProgramMeterInstrument meter(group(2, true));
    feed(meter, 2);
    // A correlator index other than zero shows that the restart returns it to 0.
    meter.setCorrelatorIndex(3);
    auto mix = std::make_unique<int[]>(4);
    meter.setSumDiffGroup(mix.get(), 20);
    meter.startDspConfig();
    EXPECT_TRUE(meter.m_ppmOutputData.isEmpty());
    EXPECT_TRUE(meter.m_loudnessOutputData.isEmpty());
    EXPECT_EQ(meter.m_ppmDsp, nullptr);
    EXPECT_EQ(meter.m_correlatorIndex, 0);
    // The old processor's mix group is freed with it: writing the gains
    // after a new configuration began must not reach it.
    mix.reset();
    meter.m_sGain = true;
    meter.applySumDiffGains();
    EXPECT_EQ(meter.m_sumDiffGains, nullptr);
}

} // namespace
