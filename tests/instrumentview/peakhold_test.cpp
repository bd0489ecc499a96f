/*
 * Checks peak hold timing and the PeakHoldCalculator mark. Hold modes map to seconds, and seconds
 * map to frames at the installed host's measured frame rate, or at the configured standard rate
 * when none is measured. The calculator keeps a mark counted in pixels from the top of a bar of
 * m_length pixels, a held level and value, and a frame counter that update counts down while the
 * hold runs.
 */
#include "fixedratehost.h"
#include "instrumentview/peakholdcalculator.h"
#include "instrumentview/peakholdtime.h"

#include "standardboardhost.h"
#include "config/globalconfig.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// This is the largest level word, which a bar reads as full scale.
const int fullScale = 8388607;

// The smallest word that reaches `percent` of a bar.
int levelAt(int percent)
{
    // Rounds up; for example 50 % gives (419430350 + 99) / 100 = 4194304.
    return int((8388607LL * percent + 99) / 100);
}

PeakHoldCalculator calculator(int mode, int length, bool follow = false)
{
    PeakHoldCalculator peak;
    peak.m_mode = mode;
    peak.m_length = length;
    peak.m_follow = follow;
    // reset runs after the fields are set, so the mark starts outside the bar, at m_length.
    peak.reset();
    return peak;
}

} // namespace

TEST(PeakHoldTimeTest, SecondsAndFramesByMode)
{
    const int seconds[] = {1, 1, 2, 4, 10, 20, 30, 1};
    // Covers modes 0 to 7, then one mode below that range and one above it.
    for (int mode = 0; mode < 8; ++mode)
        EXPECT_EQ(convertToSeconds(mode), seconds[mode]) << mode;
    EXPECT_EQ(convertToSeconds(-1), 1);
    EXPECT_EQ(convertToSeconds(8), 1);
    EXPECT_EQ(peakholdCounter(4, 50), 500);
    // Mode 6 at INT_MAX frames a second would overflow an int; the result stays at INT_MAX.
    EXPECT_EQ(peakholdCounter(6, INT_MAX), INT_MAX);
}

TEST(PeakHoldTimeTest, UnmeasuredFrameRateCountsAsTheStandardRate)
{
    StandardBoardHost settingsHost;
    const int standard = int(std::lround(globalConfig.getFrameRate()));
    ASSERT_GT(standard, 0);
    // A rate of 0 or below is replaced by the configured standard rate, which is read through the
    // StandardBoardHost.
    EXPECT_EQ(peakholdCounter(4, 0), 10 * standard);
    EXPECT_EQ(peakholdCounter(4, -3), 10 * standard);
    EXPECT_EQ(calculatePeakholdCounter(2), 2 * standard); // nothing installed
    FixedFrameRate unmeasured(0);
    EXPECT_EQ(calculatePeakholdCounter(2), 2 * standard);
    // The host constructed last is the one installed, and 2 s at 50 frames gives 100.
    FixedFrameRate measured(50);
    EXPECT_EQ(calculatePeakholdCounter(2), 100);
}

TEST(PeakHoldCalculatorTest, TenSecondsAtFiftyFramesHoldForFiveHundredFrames)
{
    FixedFrameRate rate(50);
    PeakHoldCalculator peak = calculator(4, 100);
    EXPECT_EQ(peak.m_markPosition, 100); // outside the bar after reset
    // Mode 4 is 10 s. A new maximum at half the bar sets the mark 50 from the top and the counter
    // to 10 × 50 = 500.
    peak.update(levelAt(50), 7);
    EXPECT_EQ(peak.m_counter, 500);
    EXPECT_EQ(peak.m_markPosition, 50);
    for (int frame = 0; frame < 500; ++frame) {
        peak.update(levelAt(10), 1);
        ASSERT_EQ(peak.m_markPosition, 50) << frame;
    }
    EXPECT_EQ(peak.m_counter, 0);
    EXPECT_EQ(peak.m_heldValue, 7);
    peak.update(levelAt(10), 1); // the hold runs out: the mark jumps down
    EXPECT_EQ(peak.m_markPosition, 90);
    EXPECT_EQ(peak.m_heldValue, 1);
    peak.update(levelAt(5), 1); // and follows the level until the next maximum
    EXPECT_EQ(peak.m_markPosition, 95);
}

TEST(PeakHoldCalculatorTest, MarkStaysInsideTheBar)
{
    StandardBoardHost settingsHost;
    PeakHoldCalculator peak = calculator(1, 100);
    // The mark is kept between 1 and m_length - 1.
    peak.update(2 * fullScale, 0); // above full scale
    EXPECT_EQ(peak.m_markPosition, 1);
    peak.reset();
    EXPECT_EQ(peak.m_markPosition, 100);
    peak.update(0, 0);
    EXPECT_EQ(peak.m_markPosition, 99);
    peak.update(INT_MAX, 0);
    EXPECT_EQ(peak.m_markPosition, 1);
}

TEST(PeakHoldCalculatorTest, ManualResetHoldsUntilResetAndItsCounterCannotOverflow)
{
    StandardBoardHost settingsHost;
    PeakHoldCalculator peak = calculator(7, 100);
    peak.update(fullScale, 0);
    // The counter is placed two above INT_MIN; ten frames bring it down to INT_MIN and no further.
    peak.m_counter = INT_MIN + 2;
    for (int frame = 0; frame < 10; ++frame)
        peak.update(0, 0);
    EXPECT_EQ(peak.m_counter, INT_MIN);
    EXPECT_EQ(peak.m_markPosition, 1);
    peak.reset();
    peak.update(levelAt(50), 0);
    EXPECT_EQ(peak.m_markPosition, 50);
}

TEST(PeakHoldCalculatorTest, FollowTracksTheLevelWhileTheHoldRuns)
{
    FixedFrameRate rate(50);
    PeakHoldCalculator peak = calculator(1, 100, true);
    peak.update(fullScale, 0);
    // When following, the mark moves with the falling level while the held level stays. The
    // one-second counter of 50 frames reads 49 one frame later.
    peak.update(levelAt(25), 0);
    EXPECT_EQ(peak.m_markPosition, 75);
    EXPECT_EQ(peak.m_heldLevel, fullScale);
    EXPECT_EQ(peak.m_counter, 49);
}
