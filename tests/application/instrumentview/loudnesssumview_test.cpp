/*
 * Checks the loudness sum view: one strip per enabled bar next to a scale, the tolerance zone
 * placed on each bar, the strips' numbers and over lamp, what happens without a loudness type or
 * too little room, and the reset-peakhold action. Each test gets a sum instrument built on the
 * fixture's group after the base SetUp and destroyed before the base TearDown.
 */
#include "loudnessviewfixture.h"

#include "support/immediateeventsink.h"

#include "config/loudnesstype/loudnesstype.h"
#include "config/meterscale.h"
#include "instrument/itubarconfig.h"
#include "instrument/loudnesssuminstrument.h"
#include "instrumentview/instrumentviews.h"
#include "instrumentview/loudnesssumbarview.h"
#include "instrumentview/loudnesssumchannelbarview.h"
#include "instrumentview/loudnesssumview.h"
#include "instrumentview/scaleview.h"
#include "menubase/action.h"

#include <gtest/gtest.h>

namespace {

class LoudnessSumViewTest : public LoudnessViewFixture
{
protected:
    void SetUp() override
    {
        LoudnessViewFixture::SetUp();
        m_sum = std::make_unique<LoudnessSumInstrument>(m_group);
    }
    void TearDown() override
    {
        m_sum.reset();
        LoudnessViewFixture::TearDown();
    }

    // The cast is unchecked and takes every strip to be a LoudnessSumChannelBarView; at() throws
    // std::out_of_range for an index past the last strip.
    LoudnessSumChannelBarView *strip(LoudnessSumView &view, size_t i)
    {
        return static_cast<LoudnessSumChannelBarView *>(view.channelBars().at(i));
    }

    std::unique_ptr<LoudnessSumInstrument> m_sum;
};

} // namespace

TEST_F(LoudnessSumViewTest, OneStripPerEnabledBarAndTheScaleMarkedAtTheTarget)
{
    std::unique_ptr<Widget> made(instrumentViews.createView(m_sum.get(), 10, 20, 200, 240));
    auto *view = dynamic_cast<LoudnessSumView *>(made.get());
    ASSERT_TRUE(view);
    ASSERT_FALSE(view->isTooSmall());
    // The group's bar config gives three enabled bars here, so three strips, each holding one bar.
    ASSERT_EQ(view->channelBars().size(), 3u);
    EXPECT_TRUE(view->scaleView());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(strip(*view, i)->m_channelIndex, int(i));
        EXPECT_EQ(strip(*view, i)->m_bars.size(), 1u);
        EXPECT_EQ(strip(*view, i)->getChannelLabel(),
                  m_sum->getBarConfig()->getChannelLabels().value(int(i)));
    }
    // The tolerance zone: the bar length less the scale positions of target
    // minus and plus the tolerance.
    auto *bar = static_cast<LoudnessSumBarView *>(strip(*view, 0)->m_bars.front());
    const MeterScale *scale = view->getScale();
    ASSERT_TRUE(scale);
    const float target = float(m_group->getLoudnessType()->getHeadroom());
    const float tolerance = float(m_sum->getBarConfig()->barAttributeAt(0)->ToleranceRange.value);
    const int length = bar->getHeight();
    // dbToPosition counts from the full-scale end, so each edge is measured from the other end: if
    // dbToPosition gives 120 on a 200-pixel bar, the edge lies at 80.
    EXPECT_EQ(bar->m_operationStart, length - scale->dbToPosition(target - tolerance, length));
    EXPECT_EQ(bar->m_overStart, length - scale->dbToPosition(target + tolerance, length));

    m_sum->getBarConfig()->barAttributeAt(1)->BargraphEnabled.setValue(false);
    LoudnessSumView two(10, 20, 200, 240, m_sum.get());
    ASSERT_EQ(two.channelBars().size(), 2u);
    // With bar 1 disabled the second strip keeps channel index 2: indices follow the bar config,
    // not the strip's place.
    EXPECT_EQ(strip(two, 1)->m_channelIndex, 2);
}

TEST_F(LoudnessSumViewTest, StripsShowRunningStateAndNumbers)
{
    feed();
    set(LoudnessInstrument::ShortOutput, -23.0f);
    LoudnessSumView view(10, 20, 200, 240, m_sum.get());
    ASSERT_EQ(view.channelBars().size(), 3u);
    // Only the second number label carries the level; the first stays empty.
    EXPECT_EQ(strip(view, 1)->getSecondNumLabel(), "-23.0");
    EXPECT_EQ(strip(view, 1)->getFirstNumLabel(), "");
    EXPECT_TRUE(strip(view, 2)->isOver());
    m_group->m_loudnessRunning = false;
    EXPECT_FALSE(strip(view, 2)->isOver());
    // Turning NumericOn off empties the number even though the output still holds -23.
    m_sum->NumericOn.setValue(false);
    EXPECT_EQ(strip(view, 1)->getSecondNumLabel(), "");
}

TEST_F(LoudnessSumViewTest, WithoutLoudnessTypeOrOutputsNothingIsBuiltOrRead)
{
    m_group->setLoudnessType(nullptr);
    LoudnessSumInstrument bare(m_group);
    testing::internal::CaptureStdout();
    // Building without a loudness type prints to stdout, which is captured only to keep the test
    // output quiet.
    LoudnessSumView view(10, 20, 200, 240, &bare);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(view.channelBars().empty());
    // All four paint passes must run with no strips at all.
    view.paintStaticBackground();
    view.paintUpdate();
    view.paintDynamic();
    view.paintFast();
}

TEST_F(LoudnessSumViewTest, TooSmallSaysSoAndDrawsNothing)
{
    testing::internal::CaptureStdout();
    LoudnessSumView view(10, 20, 20, 20, m_sum.get());
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(view.isTooSmall());
    // 20 x 20 leaves no room for the bar layout; the view says so on stdout and builds no strips.
    EXPECT_NE(said.find("LoudnessSumView: barInstrumentDimension not possible"), std::string::npos);
    EXPECT_TRUE(view.channelBars().empty());
}

TEST_F(LoudnessSumViewTest, ResetPeakholdKeyClearsTheOutputsPeaks)
{
    ImmediateEventSink sink;
    feed();
    // Updating with -10 dB gives the peak hold a non-zero held value, so a reset to zero can be
    // seen.
    m_loudness->outputs[0]->peakHold().update(dbToDspWord(-10.0f));
    ASSERT_NE(m_loudness->outputs[0]->peakHold().heldValue(), 0);
    LoudnessSumView view(10, 20, 200, 240, m_sum.get());
    // The view is built first, so the press happens with the view in place.
    m_sum->resetPeakholdAction()->press();
    EXPECT_EQ(m_loudness->outputs[0]->peakHold().heldValue(), 0);
}
