#include "loudnessengine/radarloudnessengine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const RadarEngineSettings defaults = { -23.0f, 0, 3.0f, 0.4f, 0.0f };

// Power whose engine level (10 log10 p - 0.6881) is the given level.
float powerOfLevel(double level)
{
    return static_cast<float>(std::pow(10.0, (level + 0.6881) / 10.0));
}

class RadarEngineTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(0, engine.init(1, 60.0f)); }

    void feed(double level, int frames)
    {
        std::vector<float> p(static_cast<size_t>(frames), powerOfLevel(level));
        ASSERT_EQ(0, engine.process(p.data(), p.data(), frames));
    }

    RadarEngineResults results()
    {
        RadarEngineResults r{};
        EXPECT_EQ(0, engine.getResults(r));
        return r;
    }

    RadarLoudnessEngine engine;
};

} // namespace

TEST(RadarEngine, CallsBeforeInitAnswerNotInitialised)
{
    RadarLoudnessEngine engine;
    RadarEngineSettings s = defaults;
    RadarEngineResults r{};
    RadarHistoryView v{};
    float x = 0.1f;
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
    const Case cases[] = { { 54.9f, -4 }, { 65.1f, -4 }, { 55.0f, 0 }, { 65.0f, 0 }, { 59.95f, 0 } };
    for (const Case &c : cases) {
        RadarLoudnessEngine engine;
        EXPECT_EQ(c.status, engine.init(0, c.rate)) << c.rate;
        if (c.status == 0) {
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
    feed(-23.0, 60 * 10);
    const RadarEngineResults r = results();
    EXPECT_NEAR(-23.0, r.programLoudness, 0.03);
    EXPECT_NEAR(0.0, r.loudnessRange, 0.11);
    EXPECT_NEAR(-23.0, r.slidingLoudness, 0.03);
    EXPECT_NEAR(-23.0, r.loudnessMax, 0.03);
}
