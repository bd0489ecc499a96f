/*
 * Checks the loudness range view in its bar and magic-eye modes: which channel strips and scale it
 * builds, the integrated channel and numeric font the relative modes add, the range text, the zone
 * colours it paints into the page, the segment grid, colour scaling, where the integrated-level
 * mark is drawn, and the too-small and missing-output cases. The fixture builds an LraGroup on the
 * loudness group after the base SetUp and drops it first in TearDown. mode() changes the
 * instrument's mode and reruns its set-up, and makeView then builds a fresh view, so every change
 * is followed by a new view before anything is read.
 */
#include "lraviewfixture.h"

#include "config/configmanager.h"
#include "config/meterscale.h"
#include "instrument/itubarconfig.h"
#include "instrumentview/instrumentviews.h"
#include "instrumentview/lrabarview.h"
#include "instrumentview/lrachannelbarview.h"
#include "instrumentview/lraintegratedchannelbarview.h"
#include "instrumentview/lraview.h"
#include "instrumentview/scaleview.h"
#include "view/vramglyphfont.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class LraViewTest : public LoudnessViewFixture
{
protected:
    void SetUp() override
    {
        LoudnessViewFixture::SetUp();
        m_lra = std::make_unique<LraGroup>(*m_loudness);
    }
    void TearDown() override
    {
        m_lra.reset();
        LoudnessViewFixture::TearDown();
    }

    LraInstrument &instrument() { return *m_lra->instrument; }
    // Setting Mode alone is not enough: setUp reruns setupDsp so the instrument picks up the new
    // mode before the next view is made.
    void mode(LraMode mode)
    {
        instrument().Mode.setValue(mode);
        m_lra->setUp();
    }
    // The view prints while it lays itself out; stdout is captured only to keep the test output
    // quiet.
    std::unique_ptr<LraView> makeView(int x = 20, int y = 20, int width = 120, int height = 220)
    {
        testing::internal::CaptureStdout();
        auto view = std::make_unique<LraView>(x, y, width, height, &instrument());
        testing::internal::GetCapturedStdout();
        return view;
    }
    // The unchecked casts take the first strip's first bar to be an LraBarView; the view must have
    // at least one strip.
    static LraBarView &barOf(const LraView &view)
    {
        return *static_cast<LraBarView *>(view.channelBars().front()->m_bars.front());
    }
    // The colour of the bar's middle column at `lu` on its scale.
    uint16_t colorAt(const LraBarView &bar, float lu)
    {
        // from is measured on the bar's own height and added to m_y0, so the row counts from the
        // bar's top edge; the column is the bar's middle.
        const int from = instrument().meterScale()->dbToPosition(lu, bar.m_height);
        return pixel(bar.m_x0 + bar.m_width / 2, bar.m_y0 + from);
    }
    // The four paint passes in the order the tests rely on, from static background to fast.
    void paint(LraView &view)
    {
        view.paintStaticBackground();
        view.paintUpdate();
        view.paintDynamic();
        view.paintFast();
    }

    std::unique_ptr<LraGroup> m_lra;
};

// A page colour looked up by its index in ConfigManager's instrument palette.
uint16_t palette(int index)
{
    return ConfigManager::getSM502InstrumentColor(index);
}

} // namespace

TEST_F(LraViewTest, BarModeHasOneRangeChannelBesideItsScale)
{
    std::unique_ptr<Widget> made(instrumentViews.createView(&instrument(), 20, 20, 120, 220));
    auto *view = dynamic_cast<LraView *>(made.get());
    ASSERT_TRUE(view) << "the view table makes the range view";
    ASSERT_FALSE(view->isTooSmall());
    ASSERT_EQ(view->channelBars().size(), 1u);
    auto *range = dynamic_cast<LraChannelBarView *>(view->channelBars().front());
    ASSERT_TRUE(range);
    EXPECT_EQ(range->getChannelLabel(), "LRA");
    EXPECT_EQ(range->m_channelIndex, 0);
    EXPECT_FALSE(range->m_overIndicatorEnabled) << "only bar 2 has a lamp";
    ASSERT_EQ(range->m_bars.size(), 1u);
    ASSERT_TRUE(dynamic_cast<LraBarView *>(range->m_bars.front()));
    ASSERT_TRUE(view->scaleView());
    EXPECT_EQ(view->scaleView()->m_scale->getName(), "LRA10ABS");
    // Bar mode is not a relative mode, so the scale shows no target highlight.
    EXPECT_EQ(view->scaleView()->m_highlightLength, 0) << "no target outside the relative modes";
    EXPECT_FALSE(view->numericFont());
    EXPECT_TRUE(view->m_integratedIndicator);
    // The bar is one pixel narrower than its placement.
    auto dim = std::dynamic_pointer_cast<BarInstrumentDimension>(instrument().m_barInstrumentDimension);
    ASSERT_TRUE(dim);
    // startPlacement is called before the placement's bar size is read; the drawn bar is then one
    // pixel narrower than the placement and just as high.
    dim->startPlacement();
    EXPECT_EQ(barOf(*view).m_width, dim->getPlacementBarW() - 1);
    EXPECT_EQ(barOf(*view).m_height, dim->getPlacementBarH());
}

TEST_F(LraViewTest, RelativeModesAddTheIntegratedChannelAndTheNumericModeItsFont)
{
    mode(LraModeMagicEyeRelativeNumeric);
    // The integrated output reads whatever m_db holds, so -23 is both its level and its number.
    m_lra->integrated->m_db = -23.0f;
    std::unique_ptr<LraView> view = makeView();
    ASSERT_EQ(view->channelBars().size(), 2u);
    auto *integrated = dynamic_cast<LraIntegratedChannelBarView *>(view->channelBars()[1]);
    ASSERT_TRUE(integrated);
    EXPECT_EQ(integrated->m_channelIndex, LoudnessInstrument::IntegratedOutput);
    EXPECT_EQ(integrated->getChannelLabel(), instrument().getBarConfig()->getChannelLabel(2));
    EXPECT_EQ(integrated->getSecondNumLabel(), "-23.0");
    EXPECT_FALSE(integrated->isOver());
    // Over the scale's band, one pixel in from each side.
    const ScaleView &scale = *view->scaleView();
    // The integrated strip lies over the scale's band, inset one pixel on each side.
    EXPECT_EQ(integrated->m_x0, scale.m_x0 + 1);
    EXPECT_EQ(integrated->m_width, scale.m_width - 2);
    EXPECT_EQ(scale.m_scale, instrument().meterScale()) << "the loudness type's scale";
    ASSERT_TRUE(view->numericFont());
    const LraBarView &bar = barOf(*view);
    // The font size is the smaller of the bar's height and width plus one, times 8/20, but at
    // least 12: a bar 200 high and 40 wide gives min(200, 41) * 8 / 20 = 16.
    EXPECT_EQ(view->numericFont()->pixelSize(), std::max(12, std::min(bar.m_height, bar.m_width + 1) * 8 / 20));

    mode(LraModeMagicEyeRelative);
    EXPECT_FALSE(makeView()->numericFont());
    mode(LraModeMagicEyeAbsolute);
    EXPECT_EQ(makeView()->channelBars().size(), 1u);
}

TEST_F(LraViewTest, TheRangeReadsInLuWithoutTheLevelOffset)
{
    m_lra->range->m_range = 7.43f;
    m_lra->integrated->m_db = -23.0f;
    std::unique_ptr<LraView> view = makeView();
    LraChannelBarView &range = *static_cast<LraChannelBarView *>(view->channelBars().front());
    // The range reads in LU with one decimal and no level offset: 7.43 gives "7.4".
    EXPECT_EQ(range.getSecondNumLabel(), "7.4");
    EXPECT_EQ(range.getFirstNumLabel(), "");
    // The over lamp follows the running flag.
    EXPECT_TRUE(range.isOver());
    m_group->m_loudnessRunning = false;
    EXPECT_FALSE(range.isOver());
    EXPECT_EQ(range.getOverOnColorRole(), 41);
}

TEST_F(LraViewTest, SpansInTheirZoneColours)
{
    struct Case
    {
        LraMode mode;
        LraColorAssignment assignment;
        float range;
        // Levels on the scale and the colour expected there; 0: background.
        std::vector<std::pair<float, uint16_t>> expected;
    };
    const uint16_t blend = palette(15);
    const uint16_t low = palette(16);
    const uint16_t comfort = palette(15);
    const uint16_t high = palette(6);
    const uint16_t background = palette(1);
    // Each case lists points on the scale in LU and the colour expected there. In blend, colour
    // brightens toward the top of the range: scaled by 1.2 at 3 LU and 1.4 at 4.5 LU. Points past
    // the range read the background, and a range of 0 draws no span.
    const Case cases[] = {
        {LraModeBar, LraColorAssignmentBlend, 5.0f,
         {{1.0f, blend}, {3.0f, scaleRgb565(blend, 1.2f)}, {4.5f, scaleRgb565(blend, 1.4f)}, {7.0f, background}}},
        {LraModeMagicEyeAbsolute, LraColorAssignmentIndividual, 3.0f,
         {{0.0f, low}, {-1.25f, comfort}, {1.25f, comfort}, {2.5f, background}, {-2.5f, background}}},
        {LraModeBar, LraColorAssignmentSwap, 4.0f, {{1.0f, comfort}, {3.5f, comfort}, {5.0f, background}}},
        {LraModeBar, LraColorAssignmentIndividual, 7.0f, {{1.0f, low}, {3.0f, comfort}, {6.0f, high}}},
        {LraModeBar, LraColorAssignmentBlend, 0.0f, {{0.5f, background}, {5.0f, background}}},
        {LraModeMagicEyeAbsolute, LraColorAssignmentBlend, 0.0f, {{0.0f, background}}},
    };
    for (const Case &c : cases) {
        mode(c.mode);
        instrument().ColorAssignment.setValue(c.assignment);
        m_lra->range->m_range = c.range;
        std::unique_ptr<LraView> view = makeView();
        // Each case paints on a cleared page, so no pixel is left over from the case before.
        clearPage();
        paint(*view);
        // A failure names the mode, colour assignment, range and level that went wrong.
        for (const auto &[lu, color] : c.expected)
            EXPECT_EQ(colorAt(barOf(*view), lu), color) << c.mode << " " << c.assignment << " " << c.range << " at " << lu;
    }
}

TEST_F(LraViewTest, SegmentsLieOnAFivePixelGrid)
{
    instrument().BarDesign.setValue(BarDesignSegment);
    std::unique_ptr<LraView> view = makeView();
    LraBarView &bar = barOf(*view);
    clearPage();
    // The rectangle covers rows 103 to 120, yet the test expects lit rows 105 to 123 except every
    // row where y % 5 is 4: runs 105-108, 110-113, 115-118 and 120-123, four rows lit then one
    // gap.
    bar.fillDesignRect(bar.m_x0, 103, 4, 18, 0xFFFF);
    for (int y = 100; y < 128; ++y) {
        const bool lit = y >= 105 && y < 124 && y % 5 != 4;
        EXPECT_EQ(pixel(bar.m_x0, y) == 0xFFFF, lit) << y;
    }
}

TEST_F(LraViewTest, ScaledColoursSaturate)
{
    EXPECT_EQ(scaleRgb565(0x2589, 1.2f), 0x268A);
    EXPECT_EQ(scaleRgb565(0x2589, 1.4f), 0x2FAC);
    // Scaling up must stop at full intensity instead of wrapping: full white stays full white at
    // 1.4.
    EXPECT_EQ(scaleRgb565(0xFFFF, 1.4f), 0xFFFF);
    EXPECT_EQ(scaleRgb565(0xF800, 0.5f), 0x7800);
}

TEST_F(LraViewTest, TheIntegratedMarkCrossesTheChannelAwayFromTheEnds)
{
    mode(LraModeMagicEyeRelativeNumeric);
    m_lra->range->m_range = 6.0f;
    const uint16_t mark = palette(instrument().CenterRangeColorIndex.value);
    // Orientation 0 is vertical and 1 horizontal; the horizontal view gets a wide 250 x 100
    // rectangle.
    for (int orientation : {0, 1}) {
        instrument().BarOrientation.setValue(BarOrientation(orientation));
        const bool horizontal = orientation == 1;
        struct
        {
            float db;
            bool drawn;
        } levels[] = {{-30.0f, true}, {0.0f, false}, {-INFINITY, false}, {NAN, false}};
        for (const auto &level : levels) {
            m_lra->integrated->m_db = level.db;
            std::unique_ptr<LraView> view = horizontal ? makeView(10, 20, 250, 100) : makeView();
            clearPage();
            paint(*view);
            const ScaleView &scale = *view->scaleView();
            const ChannelBarView &range = *view->channelBars().front();
            // Where the line crosses the far edge of the range channel (its middle
            // holds the value box).
            const int x = horizontal ? view->markX() : range.m_x0 + range.m_width - 2;
            const int y = horizontal ? range.m_y0 + range.m_height - 2 : view->markY();
            EXPECT_EQ(pixel(x, y) == mark, level.drawn) << orientation << " " << level.db;
            // Even undrawn, the mark's coordinate stays on the scale: markX not left of it, markY
            // not below its bottom.
            if (horizontal)
                EXPECT_GE(view->markX(), scale.m_x0);
            else
                EXPECT_LT(view->markY(), scale.m_y0 + scale.m_height + 1) << "a level below the scale stays on it";
        }
    }
}

TEST_F(LraViewTest, TooSmallViewsAndMissingOutputsDrawNothingOfTheRange)
{
    std::unique_ptr<LraView> small = makeView(10, 10, 20, 20);
    EXPECT_TRUE(small->isTooSmall());
    EXPECT_TRUE(small->channelBars().empty());
    paint(*small);

    // A group without a range output: empty text and an empty bar.
    m_loudness->group->m_loudnessOutputData[LoudnessInstrument::LraOutput] = new SetLoudnessOutput;
    mode(LraModeMagicEyeRelativeNumeric);
    EXPECT_STREQ(instrument().getLraText(), "");
    std::unique_ptr<LraView> view = makeView();
    clearPage();
    paint(*view);
    auto &range = *static_cast<LraChannelBarView *>(view->channelBars().front());
    // The range strip still builds and paints, with an empty number.
    EXPECT_EQ(range.getSecondNumLabel(), "");
}
