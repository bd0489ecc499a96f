/*
 * Pins the values that RadarGeometry derives from a view rectangle and an orientation: diameter,
 * ring radii, image placement, sweep tables, row spans and copy budget. It also checks its static
 * helpers, which map history positions, levels, label scales, segments and elapsed times. The
 * state objects that work alongside the disc are tested too: RadarFade's per-turn fade,
 * RadarFrameCycle's frame phase and RadarCopyPass's chunked walk over the disc rows. Each test
 * checks worked values, including edge inputs such as negatives, infinities, NaN and the int64
 * maximum.
 */
#include "instrumentview/radargeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

TEST(RadarGeometry, AHundredPixelViewGivesTheSmallRadar)
{
    const RadarGeometry g(10, 20, 100, 100, 0);
    EXPECT_EQ(g.diameter, 92);
    EXPECT_EQ(g.radius, 46);
    EXPECT_EQ(g.shift, -3);
    EXPECT_FLOAT_EQ(g.rings[4], 29.9f);
    EXPECT_EQ(g.imageSide, 74);
    EXPECT_EQ(g.imageCentre, 37);
    // The square sits (100 - 92) / 2 = 4 pixels inside the view, giving 10 + 4 and 20 + 4.
    EXPECT_EQ(g.squareX, 14);
    EXPECT_EQ(g.squareY, 24);
    // Landscape lifts the disc, portrait moves it across the page.
    EXPECT_EQ(g.imageX, 9);
    EXPECT_EQ(g.imageY, 6);
    const RadarGeometry portrait(10, 20, 100, 100, 1);
    EXPECT_EQ(portrait.imageX, 12);
    EXPECT_EQ(portrait.imageY, 9);
}

TEST(RadarGeometry, SweepStartsUpAndTurnsClockwise)
{
    const RadarGeometry g(0, 0, 300, 200, 0);
    // Step 0 points straight up (image y grows downwards).
    EXPECT_NEAR(g.sine[0], 0.0f, 1e-5f);
    EXPECT_NEAR(g.cosine[0], -1.0f, 1e-5f);
    // A quarter turn later it points right.
    EXPECT_NEAR(g.sine[100], 1.0f, 1e-5f);
    EXPECT_NEAR(g.cosine[100], 0.0f, 1e-5f);
    const RadarGeometry portrait(0, 0, 200, 300, 1);
    // Portrait step 0 equals landscape step 100, so the whole sweep is turned a quarter.
    EXPECT_NEAR(portrait.sine[0], g.sine[100], 1e-5f);
    EXPECT_NEAR(portrait.cosine[0], g.cosine[100], 1e-5f);
}

TEST(RadarGeometry, DiscSpansCoverTheOuterRingInsideTheImage)
{
    const RadarGeometry g(0, 0, 400, 400, 0);
    int sum = 0;
    for (int row = 0; row < g.imageSide; ++row) {
        EXPECT_GE(g.spanX[size_t(row)], 0);
        EXPECT_LE(g.spanX[size_t(row)] + g.spanWidth[size_t(row)], g.imageSide);
        sum += g.spanWidth[size_t(row)];
    }
    // The spans add up to circlePixels, so circlePixels counts exactly the pixels a copy pass
    // covers.
    EXPECT_EQ(sum, g.circlePixels);
    EXPECT_EQ(g.copyBudget, g.circlePixels / 16);
    const size_t middle = size_t(g.imageCentre);
    // On the centre row the span must reach at least the outer ring on both sides.
    EXPECT_LE(float(g.spanX[middle]), float(g.imageCentre) - g.rings[4]);
    EXPECT_GE(float(g.spanX[middle] + g.spanWidth[middle]), float(g.imageCentre) + g.rings[4]);
}

TEST(RadarGeometry, HistoryPositionsAndLevelsMapOntoTheSweep)
{
    // Positions wrap every 360 entries onto 400 steps and truncate: 359 gives 398, and 700 (360 +
    // 340) gives 377. 720 wraps to 0, and -5 also gives 0.
    const struct { int position; int step; } steps[] = { { 0, 0 }, { 359, 398 }, { 360, 0 }, { 700, 377 }, { 720, 0 }, { -5, 0 } };
    for (const auto &s : steps)
        EXPECT_EQ(RadarGeometry::targetStep(s.position), s.step) << s.position;
    // The inverse mapping: step 399 reads history entry 359.
    EXPECT_EQ(RadarGeometry::historyIndex(399), 359);

    const RadarGeometry g(0, 0, 400, 400, 0);
    const float target = -23.0f;
    const float infinity = std::numeric_limits<float>::infinity();
    // With a resolution of 6, the target lies on rings[3], target + 6 lies on rings[4] and target
    // - 18 lies on rings[0]. Levels beyond these are held at the outer rings, +infinity goes to
    // rings[4], and both -infinity and NaN go to rings[0].
    const struct { float level; float radius; } radii[] = {
        { target, g.rings[3] }, { target + 6.0f, g.rings[4] }, { target + 40.0f, g.rings[4] },
        { target - 18.0f, g.rings[0] }, { -infinity, g.rings[0] }, { infinity, g.rings[4] },
        { std::nanf(""), g.rings[0] },
    };
    for (const auto &r : radii)
        EXPECT_FLOAT_EQ(g.historyRadius(r.level, target, 6), r.radius) << r.level;
    // A resolution of 5 gives 12 dB; 6 and -1 both give 3.
    EXPECT_EQ(RadarGeometry::resolutionDb(5), 12);
    EXPECT_EQ(RadarGeometry::resolutionDb(6), 3);
    EXPECT_EQ(RadarGeometry::resolutionDb(-1), 3);
}

TEST(RadarGeometry, MomentaryRingLabelsAndLitSegments)
{
    int base = 0;
    int step = 0;
    RadarGeometry::labelScale("EBU+18", false, -23, base, step);
    EXPECT_EQ(base, -36);
    EXPECT_EQ(step, 6);
    // Against base -36, a reading of -360 lights nothing, -300 lights 11 segments, and 400 is
    // capped at 100.
    EXPECT_EQ(RadarGeometry::litSegments(-360, base, step), 0);
    EXPECT_EQ(RadarGeometry::litSegments(-300, base, step), 11);
    EXPECT_EQ(RadarGeometry::litSegments(400, base, step), 100);
    // Minus infinity arrives as the lowest reading the word can give.
    EXPECT_EQ(RadarGeometry::litSegments(std::numeric_limits<int>::min() / 100, base, step), 0);

    // Names are matched whatever their letter case, and a suffix after the digits is accepted.
    RadarGeometry::labelScale("Ebu9.ska", false, -23, base, step);
    EXPECT_EQ(base, -18);
    EXPECT_EQ(step, 3);
    EXPECT_EQ(RadarGeometry::litSegments(-180, base, step), 1);
    RadarGeometry::labelScale("eBU9", true, -23, base, step);
    // With the flag set, the base becomes -41, which is -18 plus the target -23.
    EXPECT_EQ(base, -41);

    // With -9 and 6, segments 0 to 49 are zone 0, 50 to 65 are zone 1, and 66 to 99 are zone 2.
    const struct { int segment; int zone; } zones[] = { { 0, 0 }, { 49, 0 }, { 50, 1 }, { 65, 1 }, { 66, 2 }, { 99, 2 } };
    for (const auto &z : zones)
        EXPECT_EQ(RadarGeometry::segmentZone(z.segment, -9, 6), z.zone) << z.segment;
}

TEST(RadarGeometry, ElapsedTimeTexts)
{
    // A day count is prefixed only when it is nonzero: 90061 s is 1 day, 1 h, 1 min and 1 s.
    // Negative times print as zero. The int64 maximum divides into 106751991167300 days with
    // 15:30:07 left over.
    const struct { int64_t seconds; const char *text; } cases[] = {
        { 0, "00:00:00" }, { 3599, "00:59:59" }, { 90061, "1 - 01:01:01" }, { -4, "00:00:00" },
        { std::numeric_limits<int64_t>::max(), "106751991167300 - 15:30:07" },
    };
    for (const auto &c : cases) {
        // TextSize must fit the longest text, which is the int64 maximum case.
        char text[RadarGeometry::TextSize];
        RadarGeometry::formatElapsed(c.seconds, text);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(RadarFade, ALineLosesTheFadeOverOneTurn)
{
    RadarFade fade;
    int removed = 0;
    // 66 chunks of 6 steps make 396 steps, about one 400-step turn, so the total alpha removed
    // should come to about 255 minus FadeFloor.
    for (int chunk = 0; chunk < 66; ++chunk) {
        fade.stepsDrawn(6);
        fade.update();
        removed += fade.step();
    }
    EXPECT_NEAR(removed, 255 - RadarGeometry::FadeFloor, 4);
    // fadedAlpha does not go below zero (10 - 20 gives 0); 200 - 20 gives 180.
    EXPECT_EQ(RadarFade::fadedAlpha(10, 20), 0);
    EXPECT_EQ(RadarFade::fadedAlpha(200, 20), 180);
    EXPECT_EQ(RadarFade::blend(0x1234, 0xFFFF, 0), 0x1234);
    EXPECT_EQ(RadarFade::blend(0x1234, 0xF800, 255), 0xF800);
    // Blending black to white at 128 gives 0x7BEF, which is 15 red, 31 green and 15 blue: half of
    // each channel, truncated.
    EXPECT_EQ(RadarFade::blend(0x0000, 0xFFFF, 128), 0x7BEF);
}

TEST(RadarFrameCycle, TwoRadarsRunThreeFramesApart)
{
    RadarFrameCycle even;
    RadarFrameCycle odd;
    // Restarting with 0 or 1 delays the first zero state to frame 3 or frame 6, so the two radars
    // run three frames apart.
    even.restart(0);
    odd.restart(1);
    int evenZero = -1;
    int oddZero = -1;
    for (int frame = 1; frame <= 12; ++frame) {
        even.advance();
        odd.advance();
        if (even.state() == 0 && evenZero < 0)
            evenZero = frame;
        if (odd.state() == 0 && oddZero < 0)
            oddZero = frame;
    }
    EXPECT_EQ(evenZero, 3);
    EXPECT_EQ(oddZero, 6);
    // After the delay both run the seven-frame cycle.
    for (int frame = 0; frame < 7; ++frame) {
        even.advance();
        odd.advance();
    }
    // Being three frames apart in a seven-frame cycle, the two states never coincide.
    EXPECT_NE(even.state(), odd.state());
}

TEST(RadarCopyPass, TheBackSurfaceIsCompleteOnlyAfterTheLastRow)
{
    const RadarGeometry g(0, 0, 300, 300, 0);
    RadarCopyPass pass;
    int chunks = 0;
    int rows = 0;
    RadarCopyPass::Chunk chunk{};
    do {
        // Each chunk resumes at the row where the previous one ended, taking as many rows as the
        // span widths and budget allow.
        chunk = pass.next(g.spanWidth, g.copyBudget);
        EXPECT_EQ(chunk.firstRow, rows);
        rows = chunk.endRow;
        ++chunks;
        if (!chunk.passComplete) {
            // Only the completing chunk may reach the last row.
            EXPECT_LT(rows, g.imageSide);
        }
    } while (!chunk.passComplete);
    EXPECT_EQ(rows, g.imageSide);
    EXPECT_GE(chunks, 14);
    EXPECT_LE(chunks, 17);
    // The pass resets to row 0 when it completes, ready for the next pass.
    EXPECT_EQ(pass.row(), 0);
}

} // namespace
