/*
 * Checks the layout arithmetic of BarInstrumentDimension for a block placed at x 10, y 20: bar
 * width, gap between bars, label and numeric column sizes, level length, scale width, spot
 * correlator gap, and the placement walk that startPlacement begins and nextBarPlacement advances
 * bar by bar. The tests also cover when the block is large enough to draw and what a block without
 * bars reports.
 */
#include "viewfixture.h"

#include "instrumentview/barinstrumentdimension.h"
#include "view/fastfont.h"

#include <gtest/gtest.h>

namespace {

class BarInstrumentDimensionTest : public ViewFixture
{
protected:
    static BarInstrumentDimension block(int width, int height, int orientation, int design,
                                       int bars, bool spot = false, int numeric = 0,
                                       const QStringList &labels = QStringList(),
                                       const MeterScale *scale = nullptr)
    {
        // Only size, orientation, design, bar count, spot flag, numeric flag, labels and scale
        // vary; the origin and every other argument are the same in every test.
        return BarInstrumentDimension(10, 20, width, height, orientation, design, false, bars,
                                      scale, 0, nullptr, 0, labels, numeric, spot, 255, 1000);
    }
};

} // namespace

TEST_F(BarInstrumentDimensionTest, TwoVerticalBarsInAHundredByTwoHundredBlock)
{
    // Two bars of 49 with a gap of 2 fill the 100-pixel width; the level is 200 less the 12-pixel
    // label, 188.
    BarInstrumentDimension d = block(100, 200, 0, 0, 2);
    EXPECT_EQ(d.m_blockDistance, 2);
    EXPECT_EQ(d.m_barWidth, 49);
    EXPECT_EQ(d.m_barStartOffset, 1);
    EXPECT_EQ(d.m_labelSize, 12);
    EXPECT_EQ(d.m_numericSize, 0);
    EXPECT_EQ(d.m_levelLength, 188);
    EXPECT_EQ(d.m_sideBarWidth, 7);
    EXPECT_TRUE(d.isLargeEnough());
    d.startPlacement();
    EXPECT_EQ(d.getPlacementChannelBarX0(), 10 - 1 + 1);
    EXPECT_EQ(d.getPlacementChannelBarY0(), 20);
    EXPECT_EQ(d.getPlacementBarX0(), 15);
    EXPECT_EQ(d.getPlacementBarY0(), 20 + 5 + 12);
    EXPECT_EQ(d.getPlacementBarW(), 39);
    // The drawn bar is 200 less 10 pixels of margin less the label, 178 high.
    EXPECT_EQ(d.getPlacementBarH(), 200 - 10 - 12);
    EXPECT_EQ(d.getPlacementSecondDualBarX0(), 15 + 19);
    EXPECT_EQ(d.getPlacement2xBarW(), 39 - 14);
    EXPECT_EQ(d.getPlacementSecondSideBarX0(), 15 + 7 + 25);
    d.nextBarPlacement();
    // The next channel starts one bar width plus one gap further on, 49 + 2 = 51; the end offset
    // covers both bars and the gap.
    EXPECT_EQ(d.getPlacementChannelBarX0(), 10 - 1 + 1 + 49 + 2);
    EXPECT_EQ(d.getBarEndOffset(), 1 + 2 * 49 + 2);
}

TEST_F(BarInstrumentDimensionTest, HorizontalBarsStartWithoutTheExtraPixel)
{
    BarInstrumentDimension d = block(200, 100, 1, 0, 2, false, 1,
                                     {QStringList{"Left channel", "R"}});
    d.startPlacement();
    // Horizontally the start offset moves the first bar down, and its x is the block origin with
    // no extra pixel.
    EXPECT_EQ(d.getPlacementChannelBarY0(), 20 + d.getBarStartOffset());
    EXPECT_EQ(d.getPlacementChannelBarX0(), 10);
    // The label column measures the first four characters, at least 22.
    EXPECT_EQ(d.m_labelSize, std::max(22, fastFont10->getTextWidth("Left")));
    EXPECT_EQ(d.m_numericSize, fastFont10->getTextWidth("-222.2"));
    // Label and numeric columns come out of the 200-pixel length; short labels still reserve 22.
    EXPECT_EQ(d.m_levelLength, 200 - d.m_labelSize - d.m_numericSize);
    BarInstrumentDimension narrow = block(200, 100, 1, 0, 2, false, 0, {QStringList{"L", "R"}});
    EXPECT_EQ(narrow.m_labelSize, 22);
}

TEST_F(BarInstrumentDimensionTest, ClassicBarsAreAlwaysTwentyFiveWide)
{
    EXPECT_EQ(block(400, 300, 0, 1, 2).m_barWidth, 25);
    // Eight classic bars of 25 need more than 100 pixels, so the start offset goes negative and
    // the block is too small.
    const BarInstrumentDimension crowded = block(100, 300, 0, 1, 8);
    EXPECT_EQ(crowded.m_barWidth, 25);
    EXPECT_LT(crowded.m_barStartOffset, 0);
    EXPECT_FALSE(crowded.isLargeEnough());
    // Other designs are at least 18 wide and never thicker than 0.3 of the length.
    EXPECT_EQ(block(100, 300, 0, 0, 8).m_barWidth, 18);
    EXPECT_EQ(block(400, 100, 0, 2, 1).m_barWidth, 30);
}

TEST_F(BarInstrumentDimensionTest, SpotCorrelatorGap)
{
    // The spot correlator widens the gap to 14 at 100 pixels and 5 at 30; at 6 pixels the
    // correlator itself is 2.
    EXPECT_EQ(block(100, 300, 0, 0, 2, true).m_blockDistance, 14);
    EXPECT_EQ(block(30, 300, 0, 0, 2, true).m_blockDistance, 5);
    EXPECT_EQ(block(6, 300, 0, 0, 2, true).getSpotCorrelatorSize(), 2);
}

TEST_F(BarInstrumentDimensionTest, LargeEnoughFromSixtyPixelsOfLevel)
{
    // 72 less the 12-pixel label leaves 60, the least that counts as large enough; 71 leaves 59.
    EXPECT_EQ(block(100, 72, 0, 0, 2).m_levelLength, 60);
    EXPECT_TRUE(block(100, 72, 0, 0, 2).isLargeEnough());
    EXPECT_FALSE(block(100, 71, 0, 0, 2).isLargeEnough());
    // With no bars no font is chosen and the level length stays 0.
    const BarInstrumentDimension none = block(100, 200, 0, 0, 0);
    EXPECT_FALSE(none.isLargeEnough());
    EXPECT_EQ(none.m_font, nullptr);
    EXPECT_EQ(none.m_levelLength, 0);
}

TEST_F(BarInstrumentDimensionTest, ScalesTakeTheirWidthBeforeTheBars)
{
    const BarInstrumentDimension d = block(200, 300, 0, 0, 2, false, 0, QStringList(), testScale());
    // The first scale takes 12 pixels plus its widest text of "-50" and "999", and the bars start
    // after it.
    EXPECT_EQ(d.m_firstScaleWidth, 12 + std::max(fastFont10->getTextWidth("-50"), fastFont10->getTextWidth("999")));
    EXPECT_EQ(d.getBarStartOffset(), d.m_barStartOffset + d.m_firstScaleWidth);
    EXPECT_EQ(d.getPlacementFirstScaleX0(), 10 + d.m_barStartOffset);
    EXPECT_EQ(d.getPlacementFirstScaleW(), d.m_firstScaleWidth);
    EXPECT_EQ(d.getPlacementFirstScaleH(), d.m_levelLength - 10);
}
