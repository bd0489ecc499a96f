/*
 * Checks how a LevelBar paints into the framebuffer page: how long its lit part is for a level,
 * memory and peak marks, classic segments, overlay spots, floating segments and which spans are
 * copied again. Each case builds a bar, gives it colours and a design through initBars, sets
 * m_level to a level word, calls paintFast and reads pixels back. The bar keeps a record of
 * painted spans for each page and copies only what differs from that record. A case that clears
 * the page must therefore also call resetPageSpans before painting, or the cleared pixels stay
 * cleared.
 */
#include "testbars.h"
#include "viewfixture.h"

#include "config/configmanager.h"
#include "instrumentview/bargraphics.h"
#include "view/linuxfbdev.h"

#include <gtest/gtest.h>

namespace {

const uint16_t marker = 0x001F; // a colour no bar uses

class BarViewTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // Instrument colour indices 1 and 13 are read once per case; every comparison below takes
        // m_background as unlit and m_normal as the plain lit colour.
        m_background = ConfigManager::getSM502InstrumentColor(1);
        m_normal = ConfigManager::getSM502InstrumentColor(13);
    }

    // Lit pixels from the base, read from the inside column or row.
    int litLength(const BarView &bar) const
    {
        int lit = 0;
        // Orientation 1 is a horizontal bar, scanned along its middle row; any other orientation
        // is scanned down its middle column. Every pixel that differs from the background counts,
        // wherever it lies, so a peak mark or a spot adds to the count too.
        if (bar.m_orientation == 1) {
            for (int i = 0; i < bar.m_width; ++i)
                lit += pixel(bar.m_x0 + i, bar.m_y0 + bar.m_height / 2) != m_background;
        } else {
            for (int i = 0; i < bar.m_height; ++i)
                lit += pixel(bar.m_x0 + bar.m_width / 2, bar.m_y0 + i) != m_background;
        }
        return lit;
    }

    DefaultBarColors m_colors;
    uint16_t m_background = 0;
    uint16_t m_normal = 0;
};

} // namespace

TEST_F(BarViewTest, LitLengthFollowsTheLevelThroughTheScale)
{
    struct Case
    {
        float db;
        int lit; // of 200 pixels
    };
    // The test scale: -50 dB at the base, -20 dB at 600 per mille, 0 dB at the top.
    const Case cases[] = {{-50.0f, 1}, {-40.0f, 40}, {-20.0f, 120}, {-5.0f, 180}, {0.0f, 200}};
    for (int orientation = 0; orientation < 2; ++orientation) {
        for (const Case &c : cases) {
            // Orientation 1 makes the bar 200 wide and 20 high and 0 makes it 20 wide and 200
            // high, so both have 200 pixels along the level.
            LevelBar bar(20, 20, orientation ? 200 : 20, orientation ? 20 : 200, 150, 180, 0);
            bar.initBars(orientation, 0, &m_colors, nullptr, false);
            // dbToPosition counts from the top in per mille, so 1000 minus it is the height from
            // the base. For example, -20 dB gives 400 from the top, 600 from the base and 120 of
            // 200 pixels lit. The word is one above that height's word, which puts the level just
            // past the edge.
            const int fromTop = testScale()->dbToPosition(c.db, 1000);
            bar.m_level = wordForPerMille(1000 - fromTop) + 1;
            // Clearing without resetting the spans would leave the bar taking the previous case's
            // pixels as still on the page.
            clearPage();
            bar.resetPageSpans();
            bar.paintFast();
            SCOPED_TRACE(testing::Message() << c.db << " dB, orientation " << orientation);
            // A horizontal bar never lights its last pixel.
            EXPECT_EQ(litLength(bar), orientation && c.lit == 200 ? 199 : c.lit);
        }
    }
}

TEST_F(BarViewTest, MemoryShowsTheHighestLevelWithoutAPeakMark)
{
    LevelBar bar(20, 20, 20, 100, 60, 80, 0);
    bar.initBars(0, 0, &m_colors, nullptr, false);
    // Peak hold is switched on with mode 1; the first paint at 700 per mille sets both the memory
    // and the held peak.
    bar.initPeakhold(1, false);
    bar.m_level = wordForPerMille(700);
    bar.paintFast();
    bar.m_level = wordForPerMille(300);
    // With memory on, the bar shows the highest level seen, 70 of 100 pixels, though the level has
    // fallen to 300.
    bar.setMemory(true);
    clearPage();
    bar.resetPageSpans();
    bar.paintFast();
    EXPECT_EQ(litLength(bar), 70);
    // Memory goes off with no page reset, so the bar repaints against its record and releases the
    // part above 30 % to the unlit picture.
    bar.setMemory(false);
    bar.paintFast();
    // The level again, and the white peak mark at the held 70 % (3 pixels).
    EXPECT_EQ(pixel(30, 20 + 30), ConfigManager::getSM502InstrumentColor(7));
    // Row y0 + 70 is 30 pixels above the base and lit, and row y0 + 69 is unlit, which matches 300
    // per mille on 100 pixels.
    EXPECT_EQ(pixel(30, 20 + 100 - 30), m_normal);
    EXPECT_EQ(pixel(30, 20 + 100 - 31), m_background);
    bar.resetMemory();
    EXPECT_EQ(bar.m_memoryValue, 0);
}

TEST_F(BarViewTest, ClassicBarsLightWholeSegmentsAndDrawNoPeakMark)
{
    LevelBar bar(20, 20, 25, 100, 60, 80, 0);
    // Design 1 lights whole segments, and the peak hold set up below still draws no mark.
    bar.initBars(0, 1, &m_colors, nullptr, false);
    bar.initPeakhold(1, false);
    bar.m_level = wordForPerMille(500);
    bar.paintFast();
    // 50 lit pixels rounded up to 51, and no white mark anywhere.
    int lit = 0;
    // Sums the length of each span in page 0's record whose picture is the lit image, rather than
    // counting pixels.
    for (const PaintedSpan &span : bar.pageSpans(0))
        lit += span.picture == bar.m_litImage ? span.length : 0;
    EXPECT_EQ(lit, 51);
    // Column 32 lies inside the 25-pixel bar that starts at x 20.
    for (int y = 0; y < 100; ++y)
        EXPECT_NE(pixel(32, 20 + y), ConfigManager::getSM502InstrumentColor(7)) << y;
}

TEST_F(BarViewTest, OverlayBarsLeaveTheBarBelowVisible)
{
    LevelBar below(20, 20, 20, 100, 60, 80, 0);
    LevelBar overlay(20, 20, 20, 100, 60, 80, 0);
    below.initBars(0, 0, &m_colors, nullptr, false);
    // The last initBars argument makes this bar an overlay; it then takes the lower bar's record
    // of each page.
    overlay.initBars(0, 0, &m_colors, nullptr, true);
    overlay.sharePageSpans(&below);
    // The overlay lights only a 10-pixel spot ending at its level, here 40 to 50 pixels above the
    // base.
    overlay.m_spanLength = 10;
    below.m_level = wordForPerMille(900);
    overlay.m_level = wordForPerMille(500);
    below.paintFast();
    overlay.paintFast();
    // The lower bar's over zone shows above the overlay's 10-pixel spot.
    EXPECT_EQ(pixel(30, 20 + 100 - 85), ConfigManager::getSM502InstrumentColor(28));
    EXPECT_EQ(pixel(30, 20 + 100 - 45), m_normal);
    // At 65 pixels up, above the spot, only the lower bar shows again.
    EXPECT_EQ(pixel(30, 20 + 100 - 65), ConfigManager::getSM502InstrumentColor(29));
}

TEST_F(BarViewTest, FloatingSegmentOfSpanLength)
{
    // The bar is horizontal and 100 pixels long. Level 500 per mille puts the spot's end at 50, so
    // with spanLength 10 it covers x 40 to 49 from the left edge and nothing else.
    LevelBar bar(20, 20, 100, 20, 60, 80, 0);
    bar.initBars(1, 0, &m_colors, nullptr, false);
    bar.m_spanLength = 10;
    bar.m_level = wordForPerMille(500);
    bar.paintFast();
    EXPECT_EQ(pixel(20 + 39, 30), m_background);
    EXPECT_EQ(pixel(20 + 40, 30), m_normal);
    EXPECT_EQ(pixel(20 + 49, 30), m_normal);
    EXPECT_EQ(pixel(20 + 50, 30), m_background);
}

TEST_F(BarViewTest, ASteadyLevelCopiesNothingAndAFallingOneOnlyTheReleasedPart)
{
    LevelBar bar(20, 20, 20, 100, 60, 80, 0);
    bar.initBars(0, 0, &m_colors, nullptr, false);
    bar.m_level = wordForPerMille(500);
    bar.paintFast();
    // Filling the page with the marker shows which pixels the next paint writes.
    clearPage(marker);
    bar.paintFast(); // same level, same page: nothing copied
    EXPECT_EQ(pixel(30, 20 + 99), marker);
    EXPECT_EQ(pixel(30, 20), marker);
    // The level falls from 50 to 40 pixels, so only the rows 40 to 49 above the base are written.
    bar.m_level = wordForPerMille(400);
    bar.paintFast();
    EXPECT_EQ(pixel(30, 20 + 55), m_background); // released: off picture
    EXPECT_EQ(pixel(30, 20 + 45), marker);       // unchanged above
    EXPECT_EQ(pixel(30, 20 + 99), marker);       // unchanged below
    // resetPageSpans forgets the record, so the next paint writes every pixel of the bar.
    bar.resetPageSpans();
    bar.paintFast();
    EXPECT_EQ(pixel(30, 20 + 99), m_normal); // all of it again
    EXPECT_EQ(pixel(30, 20), m_background);
}

TEST_F(BarViewTest, EachPageKeepsItsOwnRecord)
{
    LevelBar bar(20, 20, 20, 100, 60, 80, 0);
    bar.initBars(0, 0, &m_colors, nullptr, false);
    bar.m_level = wordForPerMille(500);
    bar.paintFast();
    // The test switches to page 1 by hand. The bar has no record for that page yet, so it paints
    // the whole bar there although page 0 already shows it.
    drawPageIndex = 1;
    drawBuffer = screenPages[1];
    bar.paintFast();
    EXPECT_EQ(pixel(30, 20 + 99), m_normal);
    // Page 0's record is left as the first paint made it, with the same count as page 1's new one.
    EXPECT_EQ(bar.pageSpans(0).size(), 2u);
    EXPECT_EQ(bar.pageSpans(1).size(), 2u);
}

TEST_F(BarViewTest, ABarWithoutSizeOrColoursNeverPaints)
{
    // A zero width makes initBars print the dimensions and leaves a bar that paints nothing.
    LevelBar empty(20, 20, 0, 100, 60, 80, 0);
    testing::internal::CaptureStdout();
    empty.initBars(0, 0, &m_colors, nullptr, false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "wrong bar dimension: width: 0, height: 100\n");
    empty.paintFast();
    LevelBar colourless(20, 20, 20, 100, 60, 80, 0);
    colourless.initBars(0, 7, nullptr, nullptr, false); // an unknown design counts as solid
    EXPECT_EQ(colourless.m_design, 0);
    // This is the full-scale word; with no colours the bar still writes nothing, so the pixel
    // stays 0.
    colourless.m_level = 8388607;
    colourless.paintFast();
    EXPECT_EQ(pixel(30, 110), 0);
}
