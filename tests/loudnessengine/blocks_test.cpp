/*
 * Tests the processing blocks one at a time, each wired into a Rig with a RecordingBlock source.
 * The blocks are the RMS window, log conversion and decibel, operator and scope statistic, delay,
 * and percentile histogram. The Rig connects one source output to each input, channel for channel,
 * and moves one frame per step: it writes the source outputs, runs processFrame once and reads an
 * output. Most data parameters are set before start. Parameters that depend on the sample rate,
 * such as the delay length, are only worked out once start supplies it. One test makes each
 * allocation of a percentile change fail in turn, with AllocationFailure, and checks the block
 * goes on whole.
 */
#include "loudnessengine/blocks/decibelblock.h"
#include "loudnessengine/blocks/delayblock.h"
#include "loudnessengine/blocks/levelhistogram.h"
#include "loudnessengine/blocks/logconversionblock.h"
#include "loudnessengine/blocks/operatorblock.h"
#include "loudnessengine/blocks/percentileblock.h"
#include "loudnessengine/blocks/rmswindowblock.h"
#include "loudnessengine/blocks/scopestatisticblock.h"
#include "allocationfailure.h"
#include "testblock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Feeds a block under test from a source block's outputs, frame by frame.
template<class Block>
class Rig
{
public:
    // The source and the block need distinct IDs; the connection dumps name blocks by ID.
    explicit Rig(int inputs, int outputs = 1)
        : source(testConfig(0, inputs)), block(testConfig(inputs, outputs))
    {
        source.SetId(1);
        block.SetId(2);
        for (int c = 1; c <= inputs; ++c)
            block.ConnectAudio(&source, { c }, { c });
    }

    // The sample rate must come before Reset, and Reset before Running, so that each block sizes
    // its state for the rate before it processes frames.
    void start(double rate = 60.0)
    {
        block.SetSampleRate(rate);
        block.Reset();
        block.SetState(Running);
    }

    // Values go to source channels 1, 2 and so on in the order given, and then exactly one frame
    // is processed.
    double step(std::initializer_list<double> inputs, int channel = 1)
    {
        int c = 1;
        for (double x : inputs)
            source.writeOutput(c++, x);
        block.processFrame();
        return block.output(channel);
    }

    AFData *real(double v) { return new AFData(std::vector<double>{ v }); }

    RecordingBlock source;
    Block block;
};


} // namespace

TEST(RmsWindowBlock, WindowsAndHops)
{
    Rig<RmsWindowBlock> rig(1);
    rig.block.SetDataParm(RmsWindowBlock::WindowLength, 3.0);
    rig.start();
    // The window starts empty and the sum is divided by the full length. Three frames of 1 give
    // sqrt(1/3), then sqrt(2/3), then 1.
    const double expected[] = { std::sqrt(1.0 / 3), std::sqrt(2.0 / 3), 1, 1 };
    for (double e : expected)
        EXPECT_DOUBLE_EQ(e, rig.step({ 1 }));

    Rig<RmsWindowBlock> hop(1);
    hop.block.SetDataParm(RmsWindowBlock::WindowExponent, 1.0);
    hop.block.SetDataParm(RmsWindowBlock::HopLength, 2.0);
    hop.block.SetDataParm(RmsWindowBlock::WindowLength, 4.0);
    // With exponent 1 and hop 2, the norm is 1 over entries times hop: a length of 4 gives 2
    // entries and 1/(2·2) = 0.25.
    EXPECT_EQ(0.25, hop.block.norm());
    hop.start();
    // Magnitudes are averaged, so a constant -2 settles at 4 frames × 2 × 0.25 = 2.
    const double hops[] = { 0, 1, 1, 2, 2, 2 }; // the running sum moves every second frame
    for (double e : hops)
        EXPECT_DOUBLE_EQ(e, hop.step({ -2 }));
    hop.block.SetDataParm(RmsWindowBlock::WindowLength, 5.0);
    // A length of 5 with hop 2 rounds up to 3 entries, so the norm is 1/(3·2).
    EXPECT_EQ(3, hop.block.windowEntries());
    EXPECT_DOUBLE_EQ(1.0 / 6, hop.block.norm());
    // A fractional length, exponent 2 with these settings and an oversized length are each
    // refused.
    EXPECT_NE("no error", thrownText([&] { hop.block.SetDataParm(RmsWindowBlock::WindowLength, 1.5); }));
    EXPECT_NE("no error", thrownText([&] { hop.block.SetDataParm(RmsWindowBlock::WindowExponent, 2.0); }));
    EXPECT_NE("no error", thrownText([&] { hop.block.SetDataParm(RmsWindowBlock::WindowLength, 1e12); }));
}

// History kept beyond the current window is used when the window grows. After the change, the mean
// is over the stored 2, 3 and 4 plus the new 5.
TEST(RmsWindowBlock, LongerWindowKeepsCollectedHistory)
{
    Rig<RmsWindowBlock> rig(1);
    rig.block.SetDataParm(RmsWindowBlock::WindowExponent, 1.0);
    rig.block.SetDataParm(RmsWindowBlock::HistoryLength, 4.0);
    rig.block.SetDataParm(RmsWindowBlock::WindowLength, 2.0);
    rig.start();
    for (double x : { 1.0, 2.0, 3.0, 4.0 })
        rig.step({ x });
    rig.block.SetDataParm(RmsWindowBlock::WindowLength, 4.0);
    EXPECT_DOUBLE_EQ((2 + 3 + 4 + 5) / 4.0, rig.step({ 5 }));
}

TEST(LevelBlocks, LogConversionAndDecibel)
{
    struct Case { double x; double expected; double tolerance; };
    // A zero input does not give minus infinity but a floor near -240 dB with factor 20.
    const Case forward[] = { { 1, 0.0044, 1e-4 }, { 0.001, -59.999, 1e-3 }, { 0, -240.004, 1e-3 } };
    for (const Case &c : forward)
        EXPECT_NEAR(c.expected, LogConversionBlock::forward(c.x, 20, 0), c.tolerance) << c.x;
    // The momentary level of the loudness algorithm, to the last bit.
    EXPECT_NEAR(-0.6859, LogConversionBlock::forward(1.0, 10, -0.6881), 1e-4);
    EXPECT_NEAR(-70.688, LogConversionBlock::forward(1e-7, 10, -0.6881), 1e-3);
    EXPECT_NEAR(-120.690, LogConversionBlock::forward(0, 10, -0.6881), 1e-3);

    Rig<LogConversionBlock> inverse(1);
    inverse.block.SetDataParm(LogConversionBlock::LogInverse, 1.0);
    inverse.start();
    // With the inverse flag set, -6 maps back to about 0.501.
    EXPECT_NEAR(0.501, inverse.step({ -6 }), 1e-3);

    Rig<DecibelBlock> amplitude(1, 2);
    // With defaults, output 1 passes the input through and output 2 carries its level: 0.5 gives
    // about -6.02. Very small inputs floor at -200.
    amplitude.block.ApplyDefaults();
    amplitude.start();
    EXPECT_EQ(0.5, amplitude.step({ 0.5 }, 1));
    EXPECT_NEAR(-6.02, amplitude.block.output(2), 1e-2);
    amplitude.step({ 1e-11 });
    EXPECT_EQ(-200, amplitude.block.output(2));

    Rig<DecibelBlock> levels(2, 2);
    levels.block.SetDataParm(DecibelBlock::DecibelMode, -2.0);
    levels.block.SetDataParm(DecibelBlock::DecibelGain, 3.0);
    levels.start();
    // Mode -2 takes the power ratio of the first dB input over the second, less the gain. Output 2
    // gives it in dB: -10 - (-20) - 3 = 7.
    EXPECT_NEAR(0.1 / (0.01 * std::pow(10, 0.3)), levels.step({ -10, -20 }, 1), 1e-12);
    EXPECT_EQ(7, levels.block.output(2));

    Rig<DecibelBlock> gain(1);
    gain.block.SetDataParm(DecibelBlock::DecibelMode, 2.0);
    gain.block.SetDataParm(DecibelBlock::DecibelGain, 6.0);
    // A 6 dB gain gives 10^(6/10) ≈ 3.98 in mode 2 and 10^(6/20) ≈ 2.0 in mode 1.
    EXPECT_NEAR(3.98, gain.block.linearGain(), 1e-2);
    gain.block.SetDataParm(DecibelBlock::DecibelMode, 1.0);
    EXPECT_NEAR(2.0, gain.block.linearGain(), 1e-2); // the gain handler follows the mode
    for (double mode : { 0.0, 3.0 })
        EXPECT_NE("no error", thrownText([&] { gain.block.SetDataParm(DecibelBlock::DecibelMode, mode); }));
}

// In mode -1, the transmitter sends only changes. The first positive input sends 1 and the first
// negative one sends 0. The repeated -1 sends nothing, and the return to a positive input sends 1
// again.
TEST(LevelBlocks, DecibelCrossingsAreAnnounced)
{
    Rig<DecibelBlock> rig(1, 2);
    rig.block.SetDataParm(DecibelBlock::DecibelMode, -1.0);
    RecordingBlock listener;
    listener.registerWith("Above", &RecordingBlock::handlerP);
    rig.block.AddTransmitterRecipient(&listener, DecibelBlock::DecibelAbove, "Above");
    rig.start();
    for (double d : { 1.0, 2.0, -1.0, -1.0, 3.0 })
        rig.step({ d });
    EXPECT_EQ((std::vector<std::string>{ "P:Above [1] = 1", "P:Above [1] = 0", "P:Above [1] = 1" }), listener.calls);
}

TEST(ReducingBlocks, OperatorAndStatistic)
{
    struct Case { const char *kind; double a, b, out1, out2; };
    const Case cases[] = {
        { "Numerical", 2, -3, -6, 6 },
        { "Logical", 1.0, 0.999, 0, 1 },
        { "Bitwise", 6.9, 3.0, 2, 4294967293.0 },
        { "Bitwise", -1, 3.0, 0, 4294967295.0 },
    };
    for (const Case &c : cases) {
        Rig<OperatorBlock> rig(2, 2);
        rig.block.SetDataParm(OperatorBlock::OperationKind, std::string(c.kind));
        rig.start();
        EXPECT_EQ(c.out1, rig.step({ c.a, c.b }, 1)) << c.kind;
        EXPECT_EQ(c.out2, rig.block.output(2)) << c.kind;
    }
    struct Scope { const char *scope; double outputs[3]; };
    // With scope "global", the minimum runs over all frames so far. With scope "sample", each
    // frame's own value comes back.
    const Scope scopes[] = { { "global", { 5, 3, 3 } }, { "sample", { 5, 3, 7 } } };
    for (const Scope &s : scopes) {
        Rig<ScopeStatisticBlock> rig(1);
        // The statistic block is not ready until its statistic is chosen.
        EXPECT_NE(nullptr, rig.block.GetNotReadyReason());
        rig.block.SetDataParm(ScopeStatisticBlock::Statistic, std::string("min"));
        rig.block.SetDataParm(ScopeStatisticBlock::Scope, std::string(s.scope));
        rig.start();
        int i = 0;
        for (double x : { 5.0, 3.0, 7.0 })
            EXPECT_EQ(s.outputs[i++], rig.step({ x })) << s.scope;
        // Statistic names are case-sensitive, so "Min" is refused where "min" is accepted.
        EXPECT_NE("no error",
                  thrownText([&] { rig.block.SetDataParm(ScopeStatisticBlock::Statistic, std::string("Min")); }));
    }
}

TEST(DelayBlock, WholeFramesAtTheSampleRate)
{
    Rig<DelayBlock> rig(1);
    rig.block.SetDataParm(DelayBlock::DelayTime, 0.05);
    // Without a sample rate, the delay in frames stays 0. Start sets it to 0.05 × 60 = 3.
    EXPECT_EQ(0, rig.block.delayFrames()); // waits for the sample rate
    rig.start(60);
    EXPECT_EQ(3, rig.block.delayFrames());
    const double expected[] = { 0, 0, 0, 1, 2 };
    double x = 1;
    for (double e : expected)
        EXPECT_EQ(e, rig.step({ x++ }));
    rig.block.SetDataParm(DelayBlock::DelayFill, 5.0);
    // Changing the fill value refills the line, so the next output is the new fill of 5 rather
    // than the delayed 3.
    EXPECT_EQ(5, rig.step({ 9 }));
    EXPECT_NE("no error",
              thrownText([&] { rig.block.SetDataParm(DelayBlock::DelayFill, new AFData(std::vector<double>{ 1, 2 })); }));
    rig.block.SetDataParm(DelayBlock::DelayTime, 0.01);
    // 0.01 s at 60 Hz is 0.6 frames, which truncates to 0, so the input passes straight through.
    EXPECT_EQ(0, rig.block.delayFrames());
    EXPECT_EQ(4, rig.step({ 4 }));
    struct Case { double seconds; int frames; };
    // Frames are truncated, not rounded: 0.2 × 59.94 = 11.988 gives 11, and 3.0 × 59.94 = 179.82
    // gives 179.
    for (const Case &c : { Case{ 0.2, 11 }, Case{ 0.4, 23 }, Case{ 1.5, 89 }, Case{ 3.0, 179 } }) {
        Rig<DelayBlock> slow(1);
        slow.block.SetDataParm(DelayBlock::DelayTime, c.seconds);
        slow.start(59.94);
        EXPECT_EQ(c.frames, slow.block.delayFrames()) << c.seconds;
    }
}

TEST(PercentileBlock, EvaluatesEveryIntervalAndWhenTheEnableCloses)
{
    Rig<PercentileBlock> rig(2, 3);
    PercentileBlock &b = rig.block;
    b.ApplyDefaults();
    b.SetDataParm(PercentileBlock::HistogramMin, -100.0);
    b.SetDataParm(PercentileBlock::HistogramMax, 0.0);
    b.SetDataParm(PercentileBlock::HistogramStep, 1.0);
    // With bounds and step alone, the block is still not ready. It is ready once the window,
    // interval, percentiles and gate offsets are all set.
    EXPECT_NE(nullptr, b.GetNotReadyReason());
    b.SetDataParm(PercentileBlock::HistogramWindow, 0.0);
    b.SetDataParm(PercentileBlock::EvaluationInterval, 10.0);
    b.SetDataParm(PercentileBlock::Percentiles, new AFData(std::vector<double>{ 10, 95 }));
    b.SetDataParm(PercentileBlock::GateOffsets, new AFData(std::vector<double>{ -20 }));
    EXPECT_EQ(nullptr, b.GetNotReadyReason());
    // A list of four percentiles is refused, and so is any value above 100.
    EXPECT_NE("no error", thrownText([&] {
                  b.SetDataParm(PercentileBlock::Percentiles, new AFData(std::vector<double>{ 1, 2, 3, 4 }));
              }));
    EXPECT_NE("no error",
              thrownText([&] { b.SetDataParm(PercentileBlock::Percentiles, new AFData(std::vector<double>{ 101 })); }));
    rig.start();
    // Before any evaluation, each output holds the histogram's lower bound of -100.
    EXPECT_EQ(-100, b.output(1));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(-100, rig.step({ -30.5, 1 }));
    rig.step({ -30.5, 0 }); // the enable closes a run of five values
    // Ranks 1.4 and 4.8 of five values in the bin from -31 to -30 dB.
    EXPECT_NEAR(-30.82, b.output(1), 1e-4);
    EXPECT_NEAR(-30.14, b.output(2), 1e-4);
    EXPECT_EQ(-100, b.output(3)); // absolute gate at -20 dB: no value, the lower bound
    b.SetDataParm(PercentileBlock::GatingMode, 1.0);
    // In gating mode 1, ten enabled frames reach the interval and trigger an evaluation.
    for (int i = 0; i < 10; ++i)
        rig.step({ -30.5, 1 });
    EXPECT_NEAR(-30.5, b.output(3), 1e-4); // relative to their energy mean: the bin centre
}

// Each allocation of a percentile change fails in turn: the block goes on
// with the percentiles it had, or with the new ones where only the work after
// the change ran out of memory, and its outputs follow the list it holds
// (an output without a percentile stays 0).
TEST(PercentileBlock, RunningOutOfMemoryLeavesTheBlockWhole)
{
    // The count of the failing allocation rises until a change completes with no refusal; that
    // ends the loop.
    for (long failing = 1;; ++failing) {
        Rig<PercentileBlock> rig(1, 2);
        PercentileBlock &b = rig.block;
        b.SetDataParm(PercentileBlock::HistogramMin, -100.0);
        b.SetDataParm(PercentileBlock::HistogramMax, 0.0);
        b.SetDataParm(PercentileBlock::HistogramStep, 1.0);
        b.SetDataParm(PercentileBlock::HistogramWindow, 0.0);
        b.SetDataParm(PercentileBlock::Percentiles, new AFData(std::vector<double>{ 0 }));
        bool refused = false;
        {
            // The failure is armed only within this scope, so the checks below allocate as usual.
            AllocationFailure failure(failing);
            try {
                b.SetDataParm(PercentileBlock::Percentiles, new AFData(std::vector<double>{ 0, 100 }));
            } catch (const std::bad_alloc &) {
                refused = true;
            }
            if (!failure.struck())
                break;
        }
        ASSERT_TRUE(refused) << "allocation " << failing;
        // The count shows which list the block kept, one percentile or two, and the check on
        // output 2 below depends on it.
        const int32_t count = b.GetDataParm(PercentileBlock::Percentiles)->count;
        rig.start();
        // -40.2 falls in the bin from -41 to -40 dB, so the percentile reads its centre, -40.5.
        EXPECT_NEAR(-40.5, rig.step({ -40.2 }), 1e-4) << "allocation " << failing;
        EXPECT_NEAR(count == 2 ? -40.5 : 0.0, b.output(2), 1e-4) << "allocation " << failing;
    }
}

TEST(PercentileBlock, LinearInputAndPercentileGate)
{
    Rig<PercentileBlock> rig(1, 1);
    PercentileBlock &b = rig.block;
    b.SetDataParm(PercentileBlock::HistogramMin, -100.0);
    b.SetDataParm(PercentileBlock::HistogramMax, 0.0);
    b.SetDataParm(PercentileBlock::HistogramStep, 1.0);
    b.SetDataParm(PercentileBlock::HistogramWindow, 0.0);
    b.SetDataParm(PercentileBlock::Percentiles, new AFData(std::vector<double>{ 0 }));
    // With linear input, values are turned to dB at 20·log10 before binning, and the percentile
    // gate is given in dB.
    b.SetDataParm(PercentileBlock::LinearInput, 1.0);
    b.SetDataParm(PercentileBlock::PercentileGate, new AFData(std::vector<double>{ -50 }));
    rig.start();
    // 0 is -200 dB, clamped into the lowest bin: below the gate, no percentile.
    EXPECT_EQ(0, rig.step({ 0.0 }));
    EXPECT_EQ(1u, LevelHistogramCounts(b.histogram())[0]);
    // 0.1 is -20 dB, which falls in the bin from -20 to -19 and reads as its centre, -19.5.
    EXPECT_NEAR(-19.5, rig.step({ 0.1 }), 1e-4);
}
