/*
 * Covers RadarEngineBinding's static helpers, which map setting indexes to spans and windows,
 * clamp settings into the engine's ranges and turn input words or dB values into powers. It also
 * covers the binding's life cycle: setup, then queueLevels and queueTruePeak, then processQueued,
 * then results, with reset, pause and getHistory along the way. The feed helper queues frames of
 * one steady level so that a measurement builds up. A failed setup leaves the binding Failed until
 * a later setup succeeds, and the last test runs processQueued on a second thread while the main
 * thread resets, pauses and reads.
 */
#include "instrument/radarenginebinding.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace {

// Every setup that is expected to succeed uses this rate, while a setup at 30 frames per second is
// shown to fail.
const float frameRate = 59.95f;

// These settings lie inside every engine range, so clamped reports no change for them.
RadarEngineSettings ebuSettings()
{
    RadarEngineSettings settings;
    settings.target = -23.0f;
    settings.relative = 0;
    settings.slidingTime = 10.0f;
    settings.maxTime = 3.0f;
    settings.overThreshold = -1.0f;
    return settings;
}

// The momentary word of a level in dB, as the processor delivers it
// (negative levels in sign and magnitude).
int wordOf(float linear)
{
    // Scales a positive linear level to the full positive 24-bit word 8388607 (0x7FFFFF). For
    // example, -23 dB is about 0.0708 linear, which gives a word of about 593870.
    return int(std::lround(linear * 8388607.0f));
}

void feed(RadarEngineBinding &binding, int frames, float shortDb)
{
    // The level in dB becomes a linear amplitude through 10^(dB/20), and the same dB value goes in
    // as the short-term level so that both inputs agree.
    const float linear = std::pow(10.0f, shortDb / 20.0f);
    for (int i = 0; i < frames; ++i)
        binding.queueLevels(wordOf(linear), shortDb);
}

TEST(RadarEngineBinding, SettingsTablesGiveTheEngineParameters)
{
    // A span or window of -1 marks an index the table has no entry for: indexes 5 and 8 have spans
    // but no window, and 9 and -1 are outside both tables.
    const struct { int value; float span; float window; } cases[] = {
        { 0, 3.0f, 0.4f }, { 1, 6.0f, 3.0f }, { 4, 30.0f, 10.0f }, { 5, 60.0f, -1.0f },
        { 8, 480.0f, -1.0f }, { 9, -1.0f, -1.0f }, { -1, -1.0f, -1.0f },
    };
    for (const auto &c : cases) {
        EXPECT_FLOAT_EQ(RadarEngineBinding::slidingSpan(c.value, -1.0f), c.span) << c.value;
        EXPECT_FLOAT_EQ(RadarEngineBinding::maxWindow(c.value, -1.0f), c.window) << c.value;
    }
}

TEST(RadarEngineBinding, SettingsOutsideTheEngineRangesAreClamped)
{
    // Starts as true so that the EXPECT_FALSE below shows that clamped clears the flag for
    // settings already in range.
    bool changed = true;
    RadarEngineBinding::clamped(ebuSettings(), changed);
    EXPECT_FALSE(changed);

    RadarEngineSettings wild = ebuSettings();
    wild.target = 0.0f;              // the SPL type's target
    wild.slidingTime = 1000.0f;
    wild.maxTime = std::nanf("");
    wild.overThreshold = -20.0f;
    // All four fields are out of range: the target of 0 goes to -6, the span of 1000 goes to 480,
    // the NaN max time goes to 0.4 and the threshold of -20 goes to -12.
    const RadarEngineSettings inside = RadarEngineBinding::clamped(wild, changed);
    EXPECT_TRUE(changed);
    EXPECT_FLOAT_EQ(inside.target, -6.0f);
    EXPECT_FLOAT_EQ(inside.slidingTime, 480.0f);
    EXPECT_FLOAT_EQ(inside.maxTime, 0.4f);
    EXPECT_FLOAT_EQ(inside.overThreshold, -12.0f);

    // The engine takes the clamped record instead of keeping stale settings.
    RadarEngineBinding binding;
    // Setup succeeds with out-of-range settings and stores their clamped form, as settings() then
    // shows.
    EXPECT_EQ(binding.setup(1, frameRate, wild), 0);
    EXPECT_EQ(binding.engineState(), RadarEngineBinding::Ready);
    RadarEngineSettings applied;
    ASSERT_TRUE(binding.settings(applied));
    EXPECT_FLOAT_EQ(applied.target, -6.0f);
    EXPECT_FLOAT_EQ(applied.slidingTime, 480.0f);
}

TEST(RadarEngineBinding, AFailedInitialisationIsReportedAndCanBeRepaired)
{
    RadarEngineBinding binding;
    EXPECT_EQ(binding.engineState(), RadarEngineBinding::NotSetUp);
    // The 30.0 frame rate makes setup return nonzero and moves the state from NotSetUp to Failed.
    EXPECT_NE(binding.setup(1, 30.0f, ebuSettings()), 0);
    EXPECT_EQ(binding.engineState(), RadarEngineBinding::Failed);
    RadarHistory history;
    // After the failed setup, getHistory reports NotInitialised and settings() returns false.
    EXPECT_EQ(binding.getHistory(1, history), RadarLoudnessEngine::NotInitialised);
    RadarEngineSettings settings;
    EXPECT_FALSE(binding.settings(settings));

    // The same binding recovers once setup runs again with an accepted frame rate.
    EXPECT_EQ(binding.setup(1, frameRate, ebuSettings()), 0);
    EXPECT_EQ(binding.engineState(), RadarEngineBinding::Ready);
    EXPECT_EQ(binding.getHistory(1, history), 0);
}

TEST(RadarEngineBinding, ASecondSetupOnlyReappliesTheSettings)
{
    RadarEngineBinding binding;
    binding.setCorrection(1.0f);
    ASSERT_EQ(binding.setup(1, frameRate, ebuSettings()), 0);
    // At 59.95 frames per second, 600 frames are about ten seconds of level.
    feed(binding, 600, -23.0f);
    binding.processQueued();
    const float before = binding.results().programLoudness;
    // Across these tests, -90 separates a result with no measurement from one with a measurement.
    ASSERT_GT(before, -90.0f);

    RadarEngineSettings longer = ebuSettings();
    longer.slidingTime = 60.0f;
    // The engine is initialised already (other mode ignored), keeps its
    // measurement and takes the new span.
    EXPECT_EQ(binding.setup(0, frameRate, longer), 0);
    EXPECT_EQ(binding.engineState(), RadarEngineBinding::Ready);
    RadarEngineSettings applied;
    ASSERT_TRUE(binding.settings(applied));
    EXPECT_FLOAT_EQ(applied.slidingTime, 60.0f);
    EXPECT_FLOAT_EQ(binding.results().programLoudness, before);
}

TEST(RadarEngineBinding, QueuesHoldAtMostAThousandFramesAndDrainInOnePass)
{
    RadarEngineBinding binding;
    binding.setCorrection(1.0f);
    ASSERT_EQ(binding.setup(1, frameRate, ebuSettings()), 0);
    feed(binding, 3, -23.0f);
    EXPECT_EQ(binding.queuedFrames(), 3);
    // Three queued frames plus 1200 more make 1203, yet the count stops at QueueLimit.
    feed(binding, 1200, -23.0f);
    EXPECT_EQ(binding.queuedFrames(), RadarEngineBinding::QueueLimit);
    binding.processQueued();
    EXPECT_EQ(binding.queuedFrames(), 0);
    // The queue is already empty here, yet the results still read above -90.
    binding.processQueued(); // a pass without new values still reads the results
    EXPECT_GT(binding.results().programLoudness, -90.0f);
}

TEST(RadarEngineBinding, InputWordsBecomePowers)
{
    const float factor = 1.08406997f;
    // A word with the sign bit set and magnitude 1 gives the same power as the word 1, so the
    // power does not depend on the sign.
    EXPECT_FLOAT_EQ(RadarEngineBinding::momentaryPower(0x800001, factor),
                    RadarEngineBinding::momentaryPower(1, factor));
    // A full-scale word with a factor of 1 gives a power of exactly 1.
    EXPECT_FLOAT_EQ(RadarEngineBinding::momentaryPower(0x7FFFFF, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(RadarEngineBinding::momentaryPower(0, factor), 0.0f);
    // The short-term power is 10^(dB/10): -20 dB gives 0.01 and -100 dB gives 1e-10.
    EXPECT_NEAR(RadarEngineBinding::shortPower(-20.0f, 1.0f), 0.01f, 1e-7f);
    // No short-term output: -100 dB.
    EXPECT_NEAR(RadarEngineBinding::shortPower(-100.0f, 1.0f), 1e-10f, 1e-15f);
}

TEST(RadarEngineBinding, ResultsReadLevelsBelowTheFirstFrameAndAfterReset)
{
    RadarEngineBinding binding;
    // Before any setup, both the programme loudness and the true-peak maximum read below -90.
    EXPECT_LT(binding.results().programLoudness, -90.0f);
    EXPECT_LT(binding.results().truePeakMax, -90.0f);
    binding.setCorrection(1.0f);
    ASSERT_EQ(binding.setup(1, frameRate, ebuSettings()), 0);
    feed(binding, 600, -23.0f);
    binding.queueTruePeak(0x400000);
    binding.processQueued();
    EXPECT_GT(binding.results().programLoudness, -90.0f);
    EXPECT_GT(binding.results().truePeakMax, -90.0f);
    // Reset brings both the programme loudness and the true-peak maximum back below -90.
    binding.reset();
    EXPECT_LT(binding.results().programLoudness, -90.0f);
    EXPECT_LT(binding.results().truePeakMax, -90.0f);
}

TEST(RadarEngineBinding, APausedEngineKeepsItsDescriptors)
{
    RadarEngineBinding binding;
    binding.setCorrection(1.0f);
    ASSERT_EQ(binding.setup(1, frameRate, ebuSettings()), 0);
    feed(binding, 600, -23.0f);
    binding.processQueued();
    const RadarEngineResults running = binding.results();
    binding.setPaused(true);
    // While paused, ten seconds at -10 dB leave the programme loudness exactly as it was.
    feed(binding, 600, -10.0f);
    binding.processQueued();
    EXPECT_FLOAT_EQ(binding.results().programLoudness, running.programLoudness);
    binding.setPaused(false);
    // After unpausing, the louder frames raise the programme loudness above the earlier result at
    // -23 dB.
    feed(binding, 600, -10.0f);
    binding.processQueued();
    EXPECT_GT(binding.results().programLoudness, running.programLoudness);
}

// The GUI thread's calls meet the update thread's passes: with every engine
// call under the binding's lock neither side sees the other half done (run
// under the sanitizers, an unserialised engine reset during processing
// touches freed rings).
TEST(RadarEngineBinding, GuiAndUpdateThreadCallsAreSerialised)
{
    RadarEngineBinding binding;
    binding.setCorrection(1.0f);
    ASSERT_EQ(binding.setup(1, frameRate, ebuSettings()), 0);
    // The flag is atomic, so the update loop reads it without a data race.
    std::atomic<bool> done{ false };
    std::thread updateThread([&] {
        while (!done)
            binding.processQueued();
    });
    RadarHistory history;
    for (int i = 0; i < 300; ++i) {
        feed(binding, 4, -23.0f);
        binding.queueTruePeak(0x100000);
        // A reset every 50 iterations and a pause on every seventh iteration interleave with the
        // update thread's passes.
        if (i % 50 == 0)
            binding.reset();
        binding.setPaused(i % 7 == 0);
        // Modes 0 to 8 all succeed, and the returned position always lies within the ring.
        EXPECT_EQ(binding.getHistory(i % 9, history), 0);
        EXPECT_GE(history.position, 0);
        EXPECT_LT(history.position, RadarLoudnessEngine::RingEntries);
        const RadarEngineResults results = binding.results();
        EXPECT_FALSE(std::isnan(results.programLoudness));
    }
    done = true;
    // The update thread is joined before the binding on this stack goes out of scope.
    updateThread.join();
}

} // namespace
