/*
 * Tests RadarLoudnessEngine through its status codes: 0 for success, -1 before init, -2 for a
 * second init, -4 for an argument out of range and -10 for a failed allocation. The fixture
 * initialises mode 1 at 60 frames per second. It feeds per-frame powers chosen so that the engine
 * reads back a given level, in passes of at most three frames. Further tests cover settings
 * ranges, relative results, the loudness maximum window, true-peak hold, pause and reset, and the
 * history rings. The last ones inject allocation failures through AllocationFailure and check that
 * the engine stays usable afterwards.
 */
#include "loudnessengine/radarloudnessengine.h"

#include "allocationfailure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Fields in order: target, relative, slidingTime, maxTime, overThreshold, as the defaults test
// reads them back.
const RadarEngineSettings defaults = { -23.0f, 0, 3.0f, 0.4f, 0.0f };

// Power whose engine level (10 log10 p - 0.6881) is the given level.
float powerOfLevel(double level)
{
    // Inverts the level formula: -23 gives 10^(-22.3119/10), about 0.005873.
    return static_cast<float>(std::pow(10.0, (level + 0.6881) / 10.0));
}

class RadarEngineTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(0, engine.init(1, 60.0f)); }

    // In passes of up to three frames, as the instrument hands them over.
    void feed(double level, int frames)
    {
        // The same array serves as momentary and short-term input, so mode 1 sees one level on
        // both.
        const std::vector<float> p(3, powerOfLevel(level));
        for (int done = 0; done < frames; done += 3) {
            // 179 frames run as 59 passes of 3 and a last pass of 2.
            const int n = frames - done < 3 ? frames - done : 3;
            ASSERT_EQ(0, engine.process(p.data(), p.data(), n));
        }
    }

    RadarEngineResults results()
    {
        RadarEngineResults r{};
        EXPECT_EQ(0, engine.getResults(r));
        return r;
    }

    RadarLoudnessEngine engine;
};

// Whether the engine measures: a steady level comes back as that level.
void expectMeasures(RadarLoudnessEngine &engine, const char *what, long failing)
{
    // Six seconds, twice the 3 s sliding window, so the sliding loudness has settled at -23.
    const std::vector<float> p(60, powerOfLevel(-23.0));
    for (int second = 0; second < 6; ++second)
        ASSERT_EQ(0, engine.process(p.data(), p.data(), 60)) << what << ", allocation " << failing;
    RadarEngineResults r{};
    ASSERT_EQ(0, engine.getResults(r)) << what << ", allocation " << failing;
    EXPECT_NEAR(-23.0, r.slidingLoudness, 0.03) << what << ", allocation " << failing;
}

} // namespace

TEST(RadarEngine, CallsBeforeInitAnswerNotInitialised)
{
    RadarLoudnessEngine engine;
    RadarEngineSettings s = defaults;
    RadarEngineResults r{};
    RadarHistoryView v{};
    float x = 0.1f;
    // Every call but setPaused, isPaused and getVersion answers -1 before init; the pause flag can
    // be set and read at any time.
    EXPECT_EQ(-1, engine.applySettings(s));
    EXPECT_EQ(-1, engine.getSettings(s));
    EXPECT_EQ(-1, engine.reset());
    EXPECT_EQ(-1, engine.process(&x, &x, 1));
    EXPECT_EQ(-1, engine.updateTruePeak(0.5f));
    EXPECT_EQ(-1, engine.getResults(r));
    EXPECT_EQ(-1, engine.getHistory(0, v));
    bool paused = false;
    EXPECT_EQ(0, engine.setPaused(true));
    EXPECT_EQ(0, engine.isPaused(paused));
    EXPECT_TRUE(paused);
    EXPECT_FLOAT_EQ(1.13f, RadarLoudnessEngine::getVersion());
}

TEST(RadarEngine, InitChecksFrameRateAndRefusesSecondInit)
{
    struct Case { float rate; int status; };
    // Rates from 55 to 65 inclusive are accepted; 54.9 and 65.1 give -4.
    const Case cases[] = { { 54.9f, -4 }, { 65.1f, -4 }, { 55.0f, 0 }, { 65.0f, 0 }, { 59.95f, 0 } };
    for (const Case &c : cases) {
        RadarLoudnessEngine engine;
        EXPECT_EQ(c.status, engine.init(0, c.rate)) << c.rate;
        if (c.status == 0) {
            // A second init on an initialised engine gives -2.
            EXPECT_EQ(-2, engine.init(1, 60.0f));
        }
    }
}

TEST_F(RadarEngineTest, DefaultsAndResultsBeforeFirstFrame)
{
    RadarEngineSettings s{};
    ASSERT_EQ(0, engine.getSettings(s));
    EXPECT_EQ(-23.0f, s.target);
    EXPECT_EQ(0, s.relative);
    EXPECT_EQ(3.0f, s.slidingTime);
    EXPECT_EQ(0.4f, s.maxTime);
    EXPECT_EQ(0.0f, s.overThreshold);
    const RadarEngineResults r = results();
    EXPECT_EQ(-120.0f, r.programLoudness);
    EXPECT_EQ(0.0f, r.loudnessRange);
    EXPECT_EQ(-120.0f, r.slidingLoudness);
    EXPECT_EQ(-120.0f, r.loudnessMax);
    EXPECT_EQ(-120.0f, r.truePeakMax);
    EXPECT_FALSE(r.truePeakOver);
    EXPECT_EQ(0.0f, r.reserved);
}

TEST_F(RadarEngineTest, SteadyLevelGivesThatLevelEverywhere)
{
    // Ten seconds at a constant level; the range may still read up to 0.11.
    feed(-23.0, 60 * 10);
    const RadarEngineResults r = results();
    EXPECT_NEAR(-23.0, r.programLoudness, 0.03);
    EXPECT_NEAR(0.0, r.loudnessRange, 0.11);
    EXPECT_NEAR(-23.0, r.slidingLoudness, 0.03);
    EXPECT_NEAR(-23.0, r.loudnessMax, 0.03);
}

TEST_F(RadarEngineTest, SettingsOutsideTheirRangesChangeNothing)
{
    struct Case { RadarEngineSettings settings; int status; };
    // The first two rows sit on the bounds: target -36 to -6, slidingTime 3 to 480, maxTime 0.4 to
    // 10, overThreshold -12 to 3. Each -4 row steps just past one bound, and a NaN target is
    // refused as well.
    const Case cases[] = {
        { { -36.0f, 1, 3.0f, 0.4f, -12.0f }, 0 },  { { -6.0f, 0, 480.0f, 10.0f, 3.0f }, 0 },
        { { -36.1f, 0, 3.0f, 0.4f, 0.0f }, -4 },   { { -23.0f, 0, 2.9f, 0.4f, 0.0f }, -4 },
        { { -23.0f, 0, 480.5f, 0.4f, 0.0f }, -4 }, { { -23.0f, 0, 3.0f, 0.39f, 0.0f }, -4 },
        { { -23.0f, 0, 3.0f, 10.1f, 0.0f }, -4 },  { { -23.0f, 0, 3.0f, 0.4f, 3.1f }, -4 },
        { { NAN, 0, 3.0f, 0.4f, 0.0f }, -4 },
    };
    for (const Case &c : cases) {
        // Restoring the defaults first makes a refused row visible: maxTime must still read the
        // default 0.4.
        ASSERT_EQ(0, engine.applySettings(defaults));
        EXPECT_EQ(c.status, engine.applySettings(c.settings)) << c.settings.target << " " << c.settings.slidingTime;
        RadarEngineSettings s{};
        engine.getSettings(s);
        EXPECT_EQ(c.status == 0 ? c.settings.maxTime : defaults.maxTime, s.maxTime);
    }
}

TEST_F(RadarEngineTest, RelativeResultsAreOffsetByTheTarget)
{
    RadarEngineSettings s = defaults;
    s.relative = 1;
    ASSERT_EQ(0, engine.applySettings(s));
    // -20 against the target -23 reads +3 in relative mode.
    feed(-20.0, 60 * 5);
    const RadarEngineResults r = results();
    EXPECT_NEAR(3.0, r.programLoudness, 0.03);
    EXPECT_NEAR(3.0, r.slidingLoudness, 0.03);
    EXPECT_NEAR(3.0, r.loudnessMax, 0.03);
}

TEST_F(RadarEngineTest, LoudnessMaxWindowFollowsMaxTime)
{
    // One loud frame in quiet programme: with the smallest maxTime the maximum
    // is that frame's level, with 3 s it is averaged over 180 frames.
    auto spikeMaximum = [this](float maxTime) {
        RadarEngineSettings s = defaults;
        s.maxTime = maxTime;
        EXPECT_EQ(0, engine.applySettings(s));
        EXPECT_EQ(0, engine.reset());
        feed(-40.0, 60);
        feed(-10.0, 1);
        feed(-40.0, 240);
        return results().loudnessMax;
    };
    EXPECT_NEAR(-10.0, spikeMaximum(0.4f), 0.01);
    // 179 frames at -40 and one at -10, energy-averaged: 10 log10((0.0179 + 0.1) / 180), about
    // -31.84.
    const double averaged = 10 * std::log10((179 * std::pow(10, -4.0) + std::pow(10, -1.0)) / 180);
    EXPECT_NEAR(averaged, spikeMaximum(3.0f), 0.01);
}

TEST_F(RadarEngineTest, TruePeakMaximumAndOverHold)
{
    RadarEngineSettings s = defaults;
    s.overThreshold = -6.0f;
    ASSERT_EQ(0, engine.applySettings(s));
    // The over threshold is -6, so the over flag depends on whether the peak reaches 10^(-6/20).
    engine.updateTruePeak(0.5f);
    EXPECT_NEAR(-6.016, results().truePeakMax, 0.001);
    EXPECT_FALSE(results().truePeakOver); // 0.5 is below 10^(-6/20) = 0.5012
    // A full-scale peak raises the maximum and sets the over flag.
    engine.updateTruePeak(1.0f);
    RadarEngineResults r = results();
    EXPECT_NEAR(0.004, r.truePeakMax, 0.001);
    EXPECT_TRUE(r.truePeakOver);
    // Lower and negative peaks leave the maximum where it was.
    engine.updateTruePeak(0.0f);
    engine.updateTruePeak(-1.0f);
    EXPECT_NEAR(0.004, results().truePeakMax, 0.001);
    engine.setPaused(true); // the hold expires while paused too
    feed(-23.0, 179);
    EXPECT_TRUE(results().truePeakOver);
    feed(-23.0, 1);
    EXPECT_FALSE(results().truePeakOver); // int(3 x 60 + 0.5) = 180 frames
    EXPECT_EQ(-120.0f, results().programLoudness); // nothing processed while paused
}

TEST_F(RadarEngineTest, PauseKeepsResultsAndResetClears)
{
    feed(-23.0, 120);
    const float before = results().slidingLoudness;
    engine.setPaused(true);
    // Frames fed while paused leave the sliding loudness unchanged.
    feed(-10.0, 120);
    EXPECT_EQ(before, results().slidingLoudness);
    engine.setPaused(false);
    engine.updateTruePeak(0.9f);
    // reset clears loudness, the maximum, true peak and the over flag.
    ASSERT_EQ(0, engine.reset());
    const RadarEngineResults r = results();
    EXPECT_EQ(-120.0f, r.programLoudness);
    EXPECT_EQ(-120.0f, r.loudnessMax);
    EXPECT_EQ(-120.0f, r.truePeakMax);
    EXPECT_FALSE(r.truePeakOver);
    feed(-30.0, 60 * 4);
    EXPECT_NEAR(-30.0, results().loudnessMax, 0.03); // the maximum restarted with streaming
    bool paused = true;
    engine.isPaused(paused);
    EXPECT_FALSE(paused);
}

TEST_F(RadarEngineTest, HistoryRingsTakeTheMaximumOfEachSixthOfASecond)
{
    // Ring indices 0 to 8 are valid; each ring stores one entry per that many short-term pushes.
    EXPECT_EQ(-4, RadarLoudnessEngine::getRingDecimation(9));
    EXPECT_EQ(-4, RadarLoudnessEngine::getRingDecimation(-1));
    const int decimations[] = { 1, 4, 12, 30, 60, 120, 240, 720, 1440 };
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(decimations[i], RadarLoudnessEngine::getRingDecimation(i));
    RadarHistoryView view{};
    EXPECT_EQ(-4, engine.getHistory(9, view));
    EXPECT_EQ(-4, engine.getHistory(-1, view));

    // Before any frame ring 0 is at position 0 and holds -90.
    ASSERT_EQ(0, engine.getHistory(0, view));
    EXPECT_EQ(0, view.position);
    EXPECT_EQ(-90.0f, view.values[0]);
    feed(-20.0, 60 * 4); // 24 pushes of the short-term level
    ASSERT_EQ(0, engine.getHistory(0, view));
    EXPECT_EQ(24, view.position);
    for (int i = 0; i < 24; ++i)
        EXPECT_NEAR(-20.0, view.values[i], 0.01) << i;
    EXPECT_EQ(-90.0f, view.values[24]);
    // getHistory hands out a pointer into the engine's ring, not a copy: two calls give the same
    // address.
    const float *copy = view.values;
    RadarHistoryView again{};
    engine.getHistory(0, again);
    EXPECT_EQ(copy, again.values);
    EXPECT_EQ(24, again.position);
    engine.getHistory(1, view);
    // Ring 1 takes 4 pushes per entry, so 24 pushes make 6 entries.
    EXPECT_EQ(6, view.position); // 24 pushes, 4 per entry
    // 16 frames in one call, more than the 3 per call fed so far.
    const std::vector<float> sixteen(16, powerOfLevel(-20.0));
    // A larger call than ever before clears the history, then pushes again.
    ASSERT_EQ(0, engine.process(sixteen.data(), sixteen.data(), 16));
    engine.getHistory(0, view);
    EXPECT_LE(view.position, 2);
    EXPECT_EQ(-90.0f, view.values[23]);
}

TEST(RadarEngine, Mode0TakesProgrammeLoudnessFromShortTermLevels)
{
    RadarLoudnessEngine engine;
    ASSERT_EQ(0, engine.init(0, 60.0f));
    std::vector<float> momentary(600, powerOfLevel(-10.0));
    std::vector<float> shortTerm(600, powerOfLevel(-30.0));
    // Momentary at -10 and short-term at -30 in one call show which input each result is taken
    // from.
    ASSERT_EQ(0, engine.process(momentary.data(), shortTerm.data(), 600));
    RadarEngineResults r{};
    engine.getResults(r);
    EXPECT_NEAR(-30.0, r.programLoudness, 0.03);
    EXPECT_NEAR(-10.0, r.slidingLoudness, 0.03); // the sliding window runs on the momentary input
}

// The allocations of init are made to fail in turn, among them the level
// histograms' (a framework text) and plain std::bad_alloc ones. Init makes
// about 3000 and each takes a while under the sanitiser: every 53rd is a
// spread over the whole of init that keeps the test quick.
TEST(RadarEngineFailure, FailedInitLeavesTheEngineAsBeforeAndANewInitSucceeds)
{
    const long stride = 53;
    long failing = 1;
    // The loop ends at the first count past init's last allocation, where struck() stays false.
    for (;; failing += stride) {
        RadarLoudnessEngine engine;
        int status = 0;
        {
            // The scope ends the injected failure before the checks below, which must allocate
            // normally.
            AllocationFailure failure(failing);
            EXPECT_NO_THROW(status = engine.init(1, 60.0f)) << "allocation " << failing;
            if (!failure.struck())
                break;
        }
        // A failed init reports -10 and leaves the engine answering -1, as if it had never been
        // initialised.
        ASSERT_EQ(-10, status) << "allocation " << failing;
        RadarEngineResults r{};
        EXPECT_EQ(-1, engine.getResults(r)) << "allocation " << failing;
        ASSERT_EQ(0, engine.init(1, 60.0f)) << "allocation " << failing;
        expectMeasures(engine, "init", failing);
    }
    // The loop ran past 100, so init made more than 100 allocations.
    EXPECT_GT(failing, 100); // init did allocate
}

// The same for the operations after init: a failure is a status, and the
// same call made again succeeds.
TEST(RadarEngineFailure, FailedOperationsReportAndTheEngineGoesOn)
{
    // Every field differs from the defaults.
    const RadarEngineSettings other = { -18.0f, 0, 4.0f, 3.0f, -1.0f };
    // 200 frames, more than any call before, so process does more work than a plain pass.
    const std::vector<float> many(200, powerOfLevel(-23.0));
    const struct
    {
        const char *name;
        std::function<int(RadarLoudnessEngine &)> call;
    } operations[] = {
        { "applySettings", [&](RadarLoudnessEngine &e) { return e.applySettings(other); } },
        { "process", [&](RadarLoudnessEngine &e) { return e.process(many.data(), many.data(), 200); } },
    };
    for (const auto &operation : operations) {
        // Fails each allocation count in turn, from the first, until the operation completes with
        // none struck.
        for (long failing = 1;; ++failing) {
            RadarLoudnessEngine engine;
            ASSERT_EQ(0, engine.init(1, 60.0f));
            int status = 0;
            {
                AllocationFailure failure(failing);
                EXPECT_NO_THROW(status = operation.call(engine)) << operation.name << ", allocation " << failing;
                if (!failure.struck()) {
                    EXPECT_EQ(0, status) << operation.name;
                    break;
                }
            }
            EXPECT_EQ(-10, status) << operation.name << ", allocation " << failing;
            // The same call made again returns 0.
            EXPECT_EQ(0, operation.call(engine)) << operation.name << ", allocation " << failing;
            expectMeasures(engine, operation.name, failing);
        }
    }
}

// A settings change that failed part way may have reached the algorithm in
// part; going back to the settings before it must then write them again.
TEST(RadarEngineFailure, GoingBackAfterAFailedSettingsChangeRestoresTheWindows)
{
    // Only the sliding and maximum windows differ from the defaults.
    const RadarEngineSettings longer = { -23.0f, 0, 4.0f, 3.0f, 0.0f };
    for (long failing = 1;; ++failing) {
        RadarLoudnessEngine engine;
        ASSERT_EQ(0, engine.init(1, 60.0f));
        {
            AllocationFailure failure(failing);
            const int status = engine.applySettings(longer);
            if (!failure.struck())
                break;
            EXPECT_EQ(-10, status) << "allocation " << failing;
        }
        // Returning to the defaults after a partial change must set the 3 s window again.
        ASSERT_EQ(0, engine.applySettings(defaults));
        // 3.5 s at -23 after quiet: a 3 s window holds only the -23, a 4 s one
        // would give -23.57.
        const std::vector<float> quiet(60, powerOfLevel(-40.0));
        const std::vector<float> level(30, powerOfLevel(-23.0));
        // Five calls of 60 quiet frames, then seven of 30 frames at -23.
        for (int i = 0; i < 5; ++i)
            engine.process(quiet.data(), quiet.data(), 60);
        for (int i = 0; i < 7; ++i)
            engine.process(level.data(), level.data(), 30);
        RadarEngineResults r{};
        engine.getResults(r);
        EXPECT_NEAR(-23.0, r.slidingLoudness, 0.03) << "allocation " << failing;
    }
}
