/*
 * Tests the loudness and level output data objects: window sums, short-term, integrated and
 * maximum loudness, true peak, loudness range, radar-fed outputs and peak hold. A RecordingProgram
 * serves as the loudness processor. Tests write its rows with set(row, word, value), optionally
 * for a given fetched frame, then call update so the outputs read them. Results are checked as
 * levels in dB and as the number and scale-position words made from them. Several tests switch
 * dspDemoDataMode on and off again, because it changes how offsets apply.
 */
#include "dspfixture.h"

#include "dsp/emptyoutputdata.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/lraoutputdata.h"
#include "dsp/mmaxoutputdata.h"
#include "dsp/ppmdsp.h"
#include "dsp/radarintegratedoutputdata.h"
#include "dsp/radarlraoutputdata.h"
#include "dsp/shortoutputdata.h"
#include "dsp/smaxoutputdata.h"
#include "dsp/sploutputdata.h"
#include "dsp/tpmaxoutputdata.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class OutputDataTest : public DspFixture
{
protected:
    void SetUp() override
    {
        DspFixture::SetUp();
        // The program is built with its printout captured, and the group points at it so outputs
        // made for m_type read its rows.
        captureStdout([this] { m_spl = std::make_unique<RecordingProgram>(0, 0, 1); });
        m_group.spl = m_spl.get();
    }
    void TearDown() override
    {
        m_spl.reset();
        DspFixture::TearDown();
    }
    // The energy words of processor channel e for one frame.
    void setEnergy(int channel, int64_t energy)
    {
        // Row 11 holds the sample count in word 0. Each channel's energy is split into the bits
        // above 24 and the low 24 bits; for example an energy of 0x1000001 becomes words 1 and 1.
        m_spl->set(11, 2 * channel + 1, int(energy >> 24));
        m_spl->set(11, 2 * channel + 2, int(energy & 0xFFFFFF));
    }
    // Mean-square energy per sample of a level in LUFS (without offsets).
    static int64_t energyPerSample(double lufs) { return int64_t(std::ldexp(std::pow(10.0, lufs / 10.0), 39)); }

    TestGroup m_group;
    TestLoudnessType m_type{&m_group};
    std::unique_ptr<RecordingProgram> m_spl;
};

TEST_F(OutputDataTest, WindowSumCoversTheLastValuesButOne)
{
    auto *output = new EmptyOutputData;
    // With a window of 180, the sum covers the newest 179 values. After 1..180 it is 16290 - 1 =
    // 16289, and after 181 the values 1 and 2 are gone.
    output->setWindowSize(180);
    for (int i = 1; i <= 179; ++i)
        output->pushWindowValue(i);
    EXPECT_EQ(output->windowSum(), 179 * 180 / 2);
    output->pushWindowValue(180);
    // The first value left: the last 179.
    EXPECT_EQ(output->windowSum(), 180 * 181 / 2 - 1);
    output->pushWindowValue(181);
    EXPECT_EQ(output->windowSum(), 181 * 182 / 2 - 1 - 2);
    output->resetWindow();
    EXPECT_EQ(output->windowSum(), 0);
    // A window without a set size still holds both of two pushed values.
    auto *plain = new EmptyOutputData;
    plain->pushWindowValue(5);
    plain->pushWindowValue(6);
    EXPECT_EQ(plain->windowSum(), 11);
}

TEST_F(OutputDataTest, ShortTermLoudnessOfAKnownProgramme)
{
    auto *left = new SplOutputData(m_spl.get(), 3, 4, 0, 0, &m_type, nullptr);
    auto *right = new SplOutputData(m_spl.get(), 3, 4, 1, 1, &m_type, nullptr);
    // Two channels, each at -23 LUFS and weighted by -3.01 dB, sum to about 10·log10(2 × 10^-2.3 ×
    // 10^-0.301) = -23.0. The offset of 5 dB goes into the words but not into levelDb.
    m_type.weightingOffset = -3.01f;
    m_type.offset = 5.0f;
    auto *shortTerm = new ShortOutputData({left, right}, findDspMeterScale("Loud"), &m_type);
    // -23 LUFS: both channels at that mean square, each weighted by -3.01 dB.
    // The count is kept as a byte: 200 samples a frame.
    const int samples = 200;
    m_spl->set(11, 0, samples);
    for (int channel = 0; channel < 2; ++channel)
        setEnergy(channel, energyPerSample(-23.0) * samples);
    // Two hundred identical frames fill the window, so the mean equals one frame's level.
    for (int frame = 0; frame < 200; ++frame)
        shortTerm->update();
    EXPECT_NEAR(shortTerm->levelDb(), -23.0, 0.01);
    EXPECT_EQ(shortTerm->getDataNum(), dbToDspWord(shortTerm->levelDb() + 5.0f));
    EXPECT_EQ(shortTerm->getData(), dspScalePositionWord(findDspMeterScale("Loud"),
                                                         shortTerm->levelDb() + 5.0f));

    // In demo mode the number word carries the level without the offset.
    dspDemoDataMode = true;
    shortTerm->update();
    EXPECT_EQ(shortTerm->getDataNum(), dbToDspWord(shortTerm->levelDb()));
    dspDemoDataMode = false;

    // Reset clears the output's words and also the channels' windows.
    shortTerm->reset();
    EXPECT_EQ(shortTerm->getDataNum(), 0);
    EXPECT_EQ(left->windowSum(), 0);
}

// The window holds ShortWeightingTime seconds of processor frames, which
// come one a vertical blank at the display rate, and every frame of a
// fetch enters it: a screen that takes two frames at once loses neither's
// energy and the window still ends 3 s back.
TEST_F(OutputDataTest, ShortTermWindowHoldsItsSecondsOfEveryFetchedFrame)
{
    auto *left = new SplOutputData(m_spl.get(), 3, 4, 0, 0, &m_type, nullptr);
    auto *right = new SplOutputData(m_spl.get(), 3, 4, 1, 1, &m_type, nullptr);
    m_type.weightingOffset = -3.01f;
    auto *shortTerm = new ShortOutputData({left, right}, nullptr, &m_type);
    const int samples = 200;
    // A silent frame is written as zero energy words, the sample count stays 200.
    const auto setFrame = [&](int frame, double lufs) {
        m_spl->set(11, 0, samples, frame);
        for (int channel = 0; channel < 2; ++channel) {
            const int64_t energy = std::isinf(lufs) ? 0 : energyPerSample(lufs) * samples;
            m_spl->set(11, 2 * channel + 1, int(energy >> 24), frame);
            m_spl->set(11, 2 * channel + 2, int(energy & 0xFFFFFF), frame);
        }
    };
    // Two frames a fetch, the first at -20 LUFS, the second silent: the
    // window holds both halves, 3 dB below the loud one.
    Dsp::setFetchedFrames(2);
    setFrame(0, -20.0);
    setFrame(1, -INFINITY);
    for (int fetch = 0; fetch < 200; ++fetch)
        shortTerm->update();
    // Half the frames at -20 LUFS and half silent give -20 - 3.01 = -23.01 LUFS.
    EXPECT_NEAR(shortTerm->levelDb(), -20.0 - 10.0 * std::log10(2.0), 0.01);

    // Three seconds at the display rate are this many frames; the window
    // sums all but the oldest of them.
    const int window = int(std::lround(3.0 * globalConfig.getFrameRate()));
    ASSERT_GT(window, 150);
    setFrame(0, -20.0);
    setFrame(1, -20.0);
    for (int fetch = 0; fetch < 200; ++fetch)
        shortTerm->update();
    setFrame(0, -40.0);
    setFrame(1, -40.0);
    const int fetches = (window - 3) / 2;
    for (int fetch = 0; fetch < fetches; ++fetch)
        shortTerm->update();
    EXPECT_GT(shortTerm->levelDb(), -40.0 + 1.0) << "a few loud frames are still in the window";
    for (int fetch = fetches; fetch < window / 2; ++fetch)
        shortTerm->update();
    EXPECT_NEAR(shortTerm->levelDb(), -40.0, 0.01) << "after 3 s of frames only the quiet ones";
}

TEST_F(OutputDataTest, ShortTermWithoutChannelsOrWeightings)
{
    auto *empty = new ShortOutputData({}, findDspMeterScale("Loud"), &m_type);
    m_spl->set(11, 0, 48);
    empty->update();
    EXPECT_TRUE(std::isinf(empty->levelDb()) && empty->levelDb() < 0);
    EXPECT_EQ(empty->getDataNum(), 0);
    // Minus infinity lights nothing: the full length away from the top.
    EXPECT_EQ(empty->getData(), 0x7FFFFF - 256 * 32767);

    // A channel without a weighting counts as off, never read past the list.
    m_type.weightings = {0.0f};
    auto *a = new SplOutputData(m_spl.get(), 3, 4, 0, 0, &m_type, nullptr);
    auto *b = new SplOutputData(m_spl.get(), 3, 4, 1, 1, &m_type, nullptr);
    auto *shortTerm = new ShortOutputData({a, b}, nullptr, &m_type);
    setEnergy(0, energyPerSample(-20.0) * 48);
    setEnergy(1, energyPerSample(-10.0) * 48);
    for (int frame = 0; frame < 3; ++frame)
        shortTerm->update();
    // Only channel a's -20 dB enters; channel b's -10 dB is ignored.
    EXPECT_NEAR(shortTerm->levelDb(), -20.0, 0.01);
}

TEST_F(OutputDataTest, MaximaKeepTheHighestLevelAlsoAboveFullScale)
{
    auto *momentary = new SplOutputData(m_spl.get(), 3, 4, 0, 0, &m_type, nullptr);
    auto *maximum = new MMaxOutputData(momentary);
    m_spl->set(4, 0, 0x800001); // far above full scale
    maximum->update();
    m_spl->set(4, 0, 0x7FFFFF);
    maximum->update();
    // The higher word stays even when a lower one follows.
    EXPECT_EQ(maximum->getDataNum(), 0x800001);
    // While stopped, new values do not change the maximum.
    maximum->stop();
    m_spl->set(4, 0, 0x800000);
    maximum->update();
    EXPECT_EQ(maximum->getDataNum(), 0x800001);
    // After reset and start the maximum follows the next value, and so low a level gives scale
    // position 0.
    maximum->reset();
    maximum->start();
    m_spl->set(4, 0, 0x100);
    maximum->update();
    EXPECT_EQ(maximum->getDataNum(), 0x100);
    EXPECT_EQ(maximum->getData(), 0);

    // The maximum of a short-term output with no channels stays at 0.
    auto *shortTerm = new ShortOutputData({}, nullptr, &m_type);
    auto *shortMaximum = new SMaxOutputData(shortTerm);
    shortMaximum->update();
    EXPECT_EQ(shortMaximum->getDataNum(), 0);
}

TEST_F(OutputDataTest, TruePeakMaximumWithTheCorrectionOfTheDomain)
{
    std::unique_ptr<PpmDsp> ppm;
    captureStdout([&] { ppm = std::make_unique<PpmDsp>(0, 0); });
    // The PPM core set up for m_group supplies the buffer the digital true-peak output reads.
    captureStdout([&] { ppm->setupAudioGroup(&m_group); });
    auto *digital = new TpMaxOutputData(&m_type);
    // A digital group's correction matches 20·log10(2). The analogue group below gets exactly 6 dB
    // with a correctionFactor of 2.
    EXPECT_NEAR(digital->correction(), 6.0206f, 0.0001f);
    TestGroup analogueGroup;
    analogueGroup.digital = false;
    TestLoudnessType analogueType(&analogueGroup);
    analogueType.correctionFactor = 2.0f;
    auto *analogue = new TpMaxOutputData(&analogueType);
    EXPECT_EQ(analogue->correction(), 6.0f);

    const int rowOffset = ppm->command(10).offset;
    ppm->dataBuffer()[rowOffset + 0] = dbToDspWord(-20.0f);
    ppm->dataBuffer()[rowOffset + 1] = dbToDspWord(-12.0f);
    // The update takes the higher of the two channel words, -12 dB, and adds the correction,
    // giving about -5.98 dB.
    digital->update();
    EXPECT_NEAR(dspWordToDbExact(digital->getDataNum()), -12.0f + 6.02f, 0.02f);
    digital->reset();
    EXPECT_EQ(digital->getDataNum(), 0);
    // The core's teardown printout is captured.
    captureStdout([&] { ppm.reset(); });
}

TEST_F(OutputDataTest, IntegratedAndRangeWithoutSources)
{
    // Without a momentary source or a scale, update, thread update and reset all run and leave
    // every value at zero.
    auto *integrated = new IntegratedOutputData(nullptr, nullptr, &m_type);
    integrated->update();
    integrated->updateInThread();
    integrated->reset();
    EXPECT_EQ(integrated->getData(), 0);
    EXPECT_EQ(integrated->getDataNum(), 0);
    EXPECT_EQ(integrated->getIntegrated(), 0.0f);

    // A range output without a source shows empty text and zero.
    auto *range = new LraOutputData(nullptr, &m_type);
    range->update();
    EXPECT_STREQ(range->getValueText(), "");
    EXPECT_EQ(range->getDataNum(), 0);
    EXPECT_EQ(range->getValue(), 0.0f);
}

TEST_F(OutputDataTest, IntegratedLoudnessOfTheMomentaryWords)
{
    m_type.relative = -INFINITY;
    m_type.offset = 2.0f;
    auto *momentary = new SplOutputData(m_spl.get(), 3, 4, 3, 0, &m_type, nullptr);
    auto *integrated = new IntegratedOutputData(momentary, findDspMeterScale("Loud"), &m_type);
    // Word 3 of row 10 is set to -23 dB. Ten frames each pass it to the calculator in the thread
    // update, and the result adds the 2 dB offset: -21 LUFS.
    m_spl->set(10, 3, dbToDspWord(-23.0f));
    for (int frame = 0; frame < 10; ++frame) {
        integrated->update();
        integrated->updateInThread();
    }
    EXPECT_NEAR(integrated->getIntegrated(), -23.0f + 2.0f, 0.05f);
    EXPECT_EQ(integrated->getDataNum(), dbToDspWord(integrated->getIntegrated()));
    EXPECT_EQ(integrated->getData(),
              dspScalePositionWord(findDspMeterScale("Loud"), integrated->getIntegrated()));
}

TEST_F(OutputDataTest, RadarOutputs)
{
    TestRadar radar;
    m_type.numeric = 1.0f;
    auto *integrated = new RadarIntegratedOutputData(&radar, findDspMeterScale("Loud"), &m_type);
    // The integrated value comes straight from the radar double and is not computed from processor
    // rows.
    EXPECT_EQ(integrated->getIntegrated(), -24.0f);
    EXPECT_EQ(integrated->getDataNum(), dbToDspWord(-24.0f));
    auto *range = new RadarLraOutputData(&radar, &m_type);
    // A negative range, like a NaN one below, gives the word 0xFFFFFF.
    radar.range = -3.0f;
    EXPECT_EQ(range->getDataNum(), 0xFFFFFF);
    radar.range = 6.0f;
    EXPECT_STREQ(range->getValueText(), "6.0");
    // A 6 LU range is shown with one decimal and gives 10^-0.3 × 8388607 combined with 0x800000.
    EXPECT_EQ(range->getDataNum(), int(std::pow(10.0, -0.3) * 8388607.0) | 0x800000);
    radar.range = NAN;
    EXPECT_EQ(range->getDataNum(), 0xFFFFFF);
}

TEST_F(OutputDataTest, PeakHoldFollowsHoldsAndFallsBack)
{
    auto *output = new MMaxOutputData(nullptr);
    OutputDataPeakHold &hold = output->peakHold();
    hold.update(0x1000);
    EXPECT_EQ(hold.heldValue(), 0x1000); // mode 0 follows
    // Setting a fallback time switches the hold to mode 1, where a higher value is held for
    // counter() frames.
    setOutputDataPeakholdFallbackTime(output, 1);
    hold.update(0x2000);
    const int frames = hold.counter();
    EXPECT_GT(frames, 50);
    // Lower values during the hold leave the held value at 0x2000. The next update after the count
    // falls back to the current value.
    for (int i = 0; i < frames; ++i)
        hold.update(0x100);
    EXPECT_EQ(hold.heldValue(), 0x2000);
    hold.update(0x100);
    EXPECT_EQ(hold.heldValue(), 0x100);
    // Reset clears the held value but keeps mode 1.
    hold.reset();
    EXPECT_EQ(hold.heldValue(), 0);
    EXPECT_EQ(hold.mode(), 1);
}

} // namespace
