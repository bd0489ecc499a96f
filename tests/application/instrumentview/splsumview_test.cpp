/*
 * Tests of the SPL sum view over a stereo group whose loudness type is SPL. Each test builds the
 * view, either through the view factory or directly, and then reads back the strip, bar and scale
 * view it made. It checks them against positions from the group's meter scale or against what
 * construction printed. Stdout is captured around every construction, both to read those prints
 * and to keep them out of the test output.
 */
#include "loudnessviewfixture.h"

#include "config/loudnesstype/loudnesstype.h"
#include "config/meterscale.h"
#include "instrument/meterscalelookup.h"
#include "instrument/splsumbarconfig.h"
#include "instrument/splsuminstrument.h"
#include "instrumentview/instrumentviews.h"
#include "instrumentview/scaleview.h"
#include "instrumentview/splsumbarview.h"
#include "instrumentview/splsumchannelbarview.h"
#include "instrumentview/splsumview.h"

#include <gtest/gtest.h>

namespace {

// An SPL sum on a stereo group of the SPL loudness type, fed by one output.
class SplSumViewTest : public LoudnessViewFixture
{
protected:
    void SetUp() override
    {
        LoudnessViewFixture::SetUp();
        // Switching the group to the SPL type also decides the scale name that scale() below looks
        // up.
        m_group->setLoudnessType(createLoudnessType("SPL", m_group));
        m_sum = std::make_unique<SplSumInstrument>(m_group);
    }
    void TearDown() override
    {
        // The instrument goes first, while the group it was built on still exists.
        m_sum.reset();
        LoudnessViewFixture::TearDown();
    }

    SplSumChannelBarView *strip(SplSumView &view)
    {
        // The first channel bar, taken as an SplSumChannelBarView; callers use it only on views
        // large enough to build a strip.
        return static_cast<SplSumChannelBarView *>(view.channelBars().at(0));
    }
    // This is the same scale lookup the bar and scale view positions are compared against.
    const MeterScale *scale() const { return findMeterScale(m_group->getLoudnessType()->ScaleName.getValue()); }

    std::unique_ptr<SplSumInstrument> m_sum;
};

TEST_F(SplSumViewTest, OneStripWithTheOperationZoneAndAScaleMarkedAt78)
{
    std::string said;
    std::unique_ptr<Widget> made;
    testing::internal::CaptureStdout();
    made.reset(instrumentViews.createView(m_sum.get(), 10, 20, 120, 240));
    said = testing::internal::GetCapturedStdout();
    auto *view = dynamic_cast<SplSumView *>(made.get());
    ASSERT_TRUE(view);
    EXPECT_NE(said.find("SplSumView::createBars ----> labelOffset = 0\n"), std::string::npos) << said;
    ASSERT_FALSE(view->isTooSmall());
    ASSERT_EQ(view->channelBars().size(), 1u);
    EXPECT_EQ(strip(*view)->getChannelLabel(), "SPL");
    ASSERT_EQ(strip(*view)->m_bars.size(), 1u);
    auto *bar = static_cast<SplSumBarView *>(strip(*view)->m_bars.front());
    EXPECT_TRUE(bar->m_singleColor);
    // A vertical bar measures along its height: the operation zone starts at
    // the position of OperationIndicatorArea (0 dB), the scale's mark at 78.
    const int length = bar->getHeight();
    // The operation zone is counted from the bar's top, so the scale's bottom-up position is
    // mirrored. For a bar of length L, the zone starts at L minus dbToPosition(0, L).
    EXPECT_EQ(bar->m_operationStart, length - scale()->dbToPosition(0.0f, length));
    ASSERT_TRUE(view->scaleView());
    // The highlight length is the scale's position itself, not mirrored like the zone start.
    EXPECT_EQ(view->scaleView()->m_highlightLength, scale()->dbToPosition(78.0f, length));

    // Once the orientation is set, a view built afterwards lays the bar along its width, so the
    // highlight is compared on the bar's width.
    m_sum->BarOrientation.setValue(BarOrientationHorizontal);
    testing::internal::CaptureStdout();
    SplSumView across(10, 20, 250, 100, m_sum.get());
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(across.channelBars().size(), 1u);
    const int width = across.channelBars().front()->m_bars.front()->getWidth();
    EXPECT_EQ(across.scaleView()->m_highlightLength, scale()->dbToPosition(78.0f, width));
}

TEST_F(SplSumViewTest, TheStripShowsTheNumberOnlyWhileNumericOn)
{
    testing::internal::CaptureStdout();
    SplSumView view(10, 20, 120, 240, m_sum.get());
    m_sum->setupDsp();
    testing::internal::GetCapturedStdout();
    // The word is written after the output is added, and it is what getNumDisplayValue(0) turns
    // into the number the strip shows.
    auto *output = new SetLoudnessOutput;
    m_sum->addSplOutputData(output);
    output->m_word = dbToDspWord(-20.0f);
    const std::string number = m_sum->getNumDisplayValue(0);
    EXPECT_FALSE(number.empty());
    EXPECT_EQ(strip(view)->getFirstNumLabel(), number);
    EXPECT_EQ(strip(view)->getSecondNumLabel(), "");
    EXPECT_FALSE(strip(view)->isOver());
    // The label empties on the next read without the view being rebuilt.
    m_sum->NumericOn.setValue(false);
    EXPECT_EQ(strip(view)->getFirstNumLabel(), "");
}

TEST_F(SplSumViewTest, ADisabledBarLeavesTheScaleAlone)
{
    // With its only bar disabled, the view builds no strip but still builds the scale and prints
    // its label offset.
    m_sum->getBarConfig()->barAttributeAt(0)->BargraphEnabled.setValue(false);
    testing::internal::CaptureStdout();
    SplSumView view(10, 20, 120, 240, m_sum.get());
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(view.channelBars().empty());
    EXPECT_TRUE(view.scaleView());
    EXPECT_NE(said.find("labelOffset"), std::string::npos);
}

TEST_F(SplSumViewTest, TooSmallOrWithoutLoudnessTypeNothingIsBuiltOrRead)
{
    testing::internal::CaptureStdout();
    // A 20 by 20 area prints one line and builds neither a strip nor a scale.
    SplSumView small(10, 20, 20, 20, m_sum.get());
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(small.isTooSmall());
    EXPECT_EQ(said, "SPL: barInstrumentDimension not possible\n");
    EXPECT_TRUE(small.channelBars().empty());
    EXPECT_FALSE(small.scaleView());

    // Without a loudness type there is no scale name to look up; every paint call must still run,
    // and nothing gets built.
    m_group->setLoudnessType(nullptr);
    SplSumInstrument bare(m_group);
    testing::internal::CaptureStdout();
    SplSumView view(10, 20, 120, 240, &bare);
    view.paintStaticBackground();
    view.paintUpdate();
    view.paintDynamic();
    view.paintFast();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(view.channelBars().empty());
    EXPECT_FALSE(view.scaleView());
}

} // namespace
