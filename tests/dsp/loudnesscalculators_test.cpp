#include "dspfixture.h"

#include "dsp/ebuloudnesscalculator.h"
#include "dsp/lracalculator.h"
#include "utility/microseconds.h"

#include <gtest/gtest.h>

#include <ebur128.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

int64_t fakeNow = 0;

int64_t fakeClock()
{
    return fakeNow;
}

class LoudnessCalculatorTest : public DspFixture
{
protected:
    void SetUp() override
    {
        DspFixture::SetUp();
        fakeNow = 1000000;
        setMicrosecondClock(fakeClock);
    }
    void TearDown() override
    {
        setMicrosecondClock(nullptr);
        DspFixture::TearDown();
    }
    static void completePass(EbuLoudnessCalculator &calculator)
    {
        for (int step = 0; step < 10; ++step)
            calculator.updateSum();
    }
};

TEST_F(LoudnessCalculatorTest, MomentaryWordsToBins)
{
    const struct {
        int word;
        int bin;
    } cases[] = {
        {8388607, 1999}, {4194304, 1879}, {0, 0}, {1, 0}, {-5, 0}, {0x800000 | 100, 1999},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EbuLoudnessCalculator::binOfWord(c.word), c.bin) << c.word;
    EbuLoudnessCalculator calculator(nullptr, false, -70.0f, false, 0.0f, 0.0f, 0.0f, 1);
    EXPECT_FLOAT_EQ(calculator.level(1999), -0.025f);
    EXPECT_FLOAT_EQ(calculator.level(1879), -6.025f);
    EXPECT_FLOAT_EQ(calculator.level(0), -99.975f);
}

TEST_F(LoudnessCalculatorTest, ValuesCloserThanTheFrameStepAreDropped)
{
    EbuLoudnessCalculator calculator(nullptr, false, -70.0f, false, 0.0f, 0.0f, 0.0f, 6);
    ASSERT_GT(calculator.minimumInterval(), 99000);
    ASSERT_LT(calculator.minimumInterval(), 105000);
    const int bin = EbuLoudnessCalculator::binOfWord(8388607);
    calculator.update(8388607);
    fakeNow += 50000;
    calculator.update(8388607);
    EXPECT_EQ(calculator.count(bin), 1);
    fakeNow += calculator.minimumInterval();
    calculator.update(8388607);
    EXPECT_EQ(calculator.count(bin), 2);
    // A clock that went backwards, or a long pause, always enters.
    fakeNow -= 1000;
    calculator.update(8388607);
    fakeNow += 400000;
    calculator.update(8388607);
    EXPECT_EQ(calculator.count(bin), 4);
}

TEST_F(LoudnessCalculatorTest, UngatedResultIsTheMeanBinPowerPlusTheOffset)
{
    EbuLoudnessCalculator calculator(nullptr, false, -70.0f, false, 0.0f, 3.0f, 0.0f, 1);
    calculator.update(dbToDspWord(-20.0f));
    calculator.update(dbToDspWord(-30.0f));
    for (int step = 0; step < 9; ++step)
        calculator.updateSum();
    EXPECT_EQ(calculator.result(), -70.0f); // the pass is not complete yet
    calculator.updateSum();
    const double first = std::pow(10.0, calculator.level(EbuLoudnessCalculator::binOfWord(dbToDspWord(-20.0f))) / 10.0);
    const double second = std::pow(10.0, calculator.level(EbuLoudnessCalculator::binOfWord(dbToDspWord(-30.0f))) / 10.0);
    EXPECT_NEAR(calculator.result(), 10.0 * std::log10((first + second) / 2.0) + 3.0, 0.001);
    EXPECT_EQ(calculator.levelWord(), dbToDspWord(calculator.result()));

    dspDemoDataMode = true;
    completePass(calculator);
    EXPECT_NEAR(calculator.result(), 10.0 * std::log10((first + second) / 2.0), 0.001);
    dspDemoDataMode = false;

    calculator.reset();
    EXPECT_EQ(calculator.result(), -70.0f);
    completePass(calculator);
    EXPECT_EQ(calculator.result(), -99.0f + 3.0f); // no entries
}

TEST_F(LoudnessCalculatorTest, RelativeGateTakesEffectFromTheSecondPass)
{
    EbuLoudnessCalculator calculator(findDspMeterScale("Loud"), true, -70.0f, true, -10.0f, 0.0f, 0.0f, 1);
    for (int i = 0; i < 10; ++i)
        calculator.update(dbToDspWord(-20.0f));
    calculator.update(dbToDspWord(-50.0f)); // below the relative gate
    calculator.update(dbToDspWord(-80.0f)); // below the absolute gate
    completePass(calculator);
    EXPECT_EQ(calculator.result(), -99.0f);
    completePass(calculator);
    EXPECT_NEAR(calculator.result(), -20.0f, 0.05f);
    EXPECT_EQ(calculator.positionWord(),
              dspScalePositionWord(findDspMeterScale("Loud"), calculator.result()));
}

// One level of a programme: a stereo pair of 1 kHz sines whose peaks stand
// at `level` dBFS (a programme of that many LUFS), held for `seconds`.
struct Passage
{
    double level;
    double seconds;
};

// What the reference meter makes of a programme: the momentary loudness
// every 100 ms once 400 ms have passed (its gating blocks, as the loudness
// processor hands them on) and the gated integrated loudness.
struct ReferenceLoudness
{
    std::vector<double> momentary;
    double integrated = 0.0;
};

ReferenceLoudness referenceLoudness(const std::vector<Passage> &programme)
{
    const int rate = 48000;
    const int step = rate / 10;
    ReferenceLoudness result;
    ebur128_state *meter = ebur128_init(2, rate, EBUR128_MODE_M | EBUR128_MODE_I);
    // 1 kHz is 48 samples a period.
    const int period = rate / 1000;
    std::vector<double> sine(size_t(period), 0.0);
    for (int i = 0; i < period; ++i)
        sine[size_t(i)] = std::sin(2.0 * M_PI * i / period);
    std::vector<float> frames;
    size_t sample = 0;
    for (const Passage &passage : programme) {
        const float amplitude = float(std::pow(10.0, passage.level / 20.0));
        const size_t end = sample + size_t(std::llround(passage.seconds * rate));
        frames.resize(2 * end);
        for (; sample < end; ++sample)
            frames[2 * sample] = frames[2 * sample + 1] = amplitude * float(sine[sample % size_t(period)]);
    }
    for (size_t first = 0; first + 2 * step <= frames.size(); first += 2 * step) {
        ebur128_add_frames_float(meter, frames.data() + first, size_t(step));
        double momentary = 0.0;
        if (first >= 2 * 3 * size_t(step) && ebur128_loudness_momentary(meter, &momentary) == EBUR128_SUCCESS)
            result.momentary.push_back(momentary);
    }
    ebur128_loudness_global(meter, &result.integrated);
    ebur128_destroy(&meter);
    return result;
}

// The integrated loudness of programmes with blocks on both sides of each
// gate, from the momentary values of the reference meter, is the reference
// meter's own: the absolute gate at -70 LUFS and the relative gate 10 LU
// below the mean of the blocks the absolute gate keeps.
TEST_F(LoudnessCalculatorTest, GatedLoudnessOfProgrammesAsTheReferenceMeasuresIt)
{
    const struct
    {
        const char *name;
        std::vector<Passage> programme;
    } cases[] = {
        // EBU Tech 3341's gating cases: the quiet passages lie below the
        // relative gate (-36 LUFS), and below the absolute one (-72 LUFS).
        {"Tech 3341 relative gate", {{-36, 10}, {-23, 60}, {-36, 10}}},
        {"Tech 3341 absolute gate", {{-72, 10}, {-36, 10}, {-23, 60}, {-36, 10}, {-72, 10}}},
        // A long stretch at -65 LUFS keeps the mean down only while the
        // absolute gate lets it in: the relative gate then lies near -33.6
        // LUFS and keeps the -32 LUFS passage (-21.2 LUFS in all); without
        // it the gate would lie near -31.2 LUFS and leave it out (-20.0).
        {"blocks at -65, -32 and -20 LUFS", {{-20, 15}, {-32, 5}, {-65, 15}}},
        // The relative gate, near -31.2 LUFS, removes a passage 0.45 LU
        // below it (-20.0 LUFS in all; -21.2 were it kept).
        {"a quiet passage just below the relative gate", {{-20, 15}, {-31.6, 5}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ReferenceLoudness reference = referenceLoudness(c.programme);
        ASSERT_GT(reference.momentary.size(), 100u);
        EbuLoudnessCalculator calculator(nullptr, true, -70.0f, true, -10.0f, 0.0f, 0.0f, 1);
        for (double momentary : reference.momentary)
            calculator.update(dbToDspWord(float(momentary)));
        completePass(calculator);
        completePass(calculator);
        EXPECT_NEAR(calculator.result(), reference.integrated, 0.05);
    }
}

TEST_F(LoudnessCalculatorTest, SummationRacesNoUpdate)
{
    EbuLoudnessCalculator calculator(nullptr, true, -70.0f, true, -10.0f, 0.0f, 0.0f, 1);
    std::atomic<bool> done{false};
    std::thread summation([&] {
        while (!done)
            calculator.updateSum();
    });
    for (int i = 0; i < 20000; ++i)
        calculator.update(dbToDspWord(-23.0f));
    done = true;
    summation.join();
    completePass(calculator);
    completePass(calculator);
    EXPECT_NEAR(calculator.result(), -23.0f, 0.05f);
    EXPECT_EQ(calculator.count(EbuLoudnessCalculator::binOfWord(dbToDspWord(-23.0f))), 20000);
}

TEST_F(LoudnessCalculatorTest, RangeEntersValuesHalfAWindowLate)
{
    LraCalculator calculator(-20.0f, 0.0f);
    EXPECT_EQ(calculator.resultWord(), 0);
    for (int update = 1; update <= 179; ++update)
        calculator.update(update == 91 ? -10.0f : -30.0f);
    EXPECT_EQ(calculator.entries(), 0);
    calculator.update(-30.0f); // update 180 enters the value of update 91
    EXPECT_EQ(calculator.entries(), 1);
    EXPECT_EQ(calculator.count(int((-10.0f + 70.0f) * 20.0f)), 1);
    EXPECT_EQ(calculator.range(), 0.0f);
    EXPECT_EQ(calculator.resultWord(), 0xFFFFFF);
}

TEST_F(LoudnessCalculatorTest, RangeOfTwoLevels)
{
    LraCalculator calculator(-20.0f, 0.0f);
    // Half a window at -30 dB, then -20 dB: both enter in equal numbers.
    for (int update = 0; update < 180 + 400; ++update)
        calculator.update(update < 290 ? -30.0f : -20.0f);
    EXPECT_GT(calculator.entries(), 100);
    EXPECT_NEAR(calculator.range(), 10.0f, 0.06f);
    EXPECT_EQ(calculator.resultWord(),
              int(std::pow(10.0f, -calculator.range() / 20.0f) * 8388607.0f) | 0x800000);
    calculator.reset();
    EXPECT_EQ(calculator.range(), 0.0f);
    EXPECT_EQ(calculator.entries(), 0);
    EXPECT_EQ(calculator.resultWord(), 0);
}

// The gate acts on the value that enters, not only on the window's ends.
TEST_F(LoudnessCalculatorTest, QuietValueInsideTheWindowDoesNotEnter)
{
    LraCalculator calculator(-20.0f, 0.0f);
    for (int update = 0; update < 180; ++update)
        calculator.update(update == 90 ? -75.0f : -30.0f);
    EXPECT_EQ(calculator.entries(), 0);
    EXPECT_EQ(calculator.count(0), 0);
    calculator.update(-30.0f); // enters the value after the quiet one
    EXPECT_EQ(calculator.entries(), 1);
    calculator.update(-INFINITY); // the newest without a level: nothing enters
    EXPECT_EQ(calculator.entries(), 1);
    calculator.update(NAN);
    EXPECT_EQ(calculator.entries(), 1);
}

// The -70 LUFS gates act on the loudness as the plant reads it: the
// converter's level plus the analogue alignment (+9 dB at +15 dBu), not
// on the converter's level, and not on a reading relative to a target.
TEST_F(LoudnessCalculatorTest, AbsoluteGatesActOnTheLoudnessAsRead)
{
    const struct
    {
        float level;     // the converter's level in dB
        float offset;    // added to the result
        float alignment; // the part of it that is the alignment
        bool counted;
    } cases[] = {
        {-75.0f, 9.0f, 9.0f, true},    // reads -66 LUFS
        {-80.0f, 9.0f, 9.0f, false},   // reads -71 LUFS
        {-75.0f, 32.0f, 9.0f, true},   // the same, shown in LU against -23 LUFS
        {-75.0f, 0.0f, 0.0f, false},   // a digital group reads it as it is
        {-65.0f, 0.0f, 0.0f, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level);
        SCOPED_TRACE(c.offset);
        EbuLoudnessCalculator integrated(nullptr, true, -70.0f, true, -10.0f, c.offset, c.alignment, 1);
        for (int i = 0; i < 10; ++i)
            integrated.update(dbToDspWord(c.level));
        completePass(integrated);
        completePass(integrated);
        if (c.counted)
            EXPECT_NEAR(integrated.result(), c.level + c.offset, 0.05f);
        else
            EXPECT_EQ(integrated.result(), -99.0f + c.offset);

        LraCalculator range(-20.0f, c.alignment);
        for (int update = 0; update < 200; ++update)
            range.update(c.level);
        EXPECT_EQ(range.entries(), c.counted ? 21 : 0);
    }
    // Demo data stand for no converter: they are gated as they are.
    dspDemoDataMode = true;
    LraCalculator demo(-20.0f, 9.0f);
    for (int update = 0; update < 200; ++update)
        demo.update(-75.0f);
    EXPECT_EQ(demo.entries(), 0);
    dspDemoDataMode = false;
}

// With fewer than ten values above the gate the lower percentile is never
// found; the range is 0, never the upper level below 0 dB.
TEST_F(LoudnessCalculatorTest, RangeIsNeverNegative)
{
    LraCalculator calculator(-20.0f, 0.0f);
    // Nine loud values among many quiet ones: the gate leaves only the nine.
    for (int update = 0; update < 180 + 60; ++update) {
        const int entering = update - 89; // the update whose value enters now
        const bool loud = entering >= 0 && entering % 6 == 0 && entering / 6 < 9;
        calculator.update(loud ? -10.0f : -69.0f);
    }
    ASSERT_GE(calculator.entries(), 10);
    EXPECT_EQ(calculator.range(), 0.0f);
    EXPECT_EQ(calculator.resultWord(), 0xFFFFFF);
}

} // namespace
