/*
 * Tests the monitoring instrument's view. The fixture forces the Mute key to hold and Dim to
 * momentary, builds a MonitoringInstrument on the loudness fixture's group, and each test makes a
 * MonitoringView over it. The helpers reach the first channel strip and its first bar by
 * static_cast, so they rely on the view holding a MonitoringChannelBarView that holds a
 * MonitoringBarView. The tests drive the instrument's mute and dim actions and mouse slides, then
 * check the instrument's flags, the strip's label, the level and the painted marker pixels.
 * TearDown writes the four saved global settings back.
 */
#include "loudnessviewfixture.h"

#include "support/immediateeventsink.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "instrument/monitoringinstrument.h"
#include "instrumentview/instrumentviews.h"
#include "instrumentview/monitoringbarview.h"
#include "instrumentview/monitoringchannelbarview.h"
#include "instrumentview/monitoringview.h"
#include "instrumentview/scaleview.h"
#include "menubase/action.h"
#include "view/linuxfbdev.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Minus infinity, the level of a switched-off control; the marker test sets it to put the marker
// at the bar's lower end.
const float off = -std::numeric_limits<float>::infinity();

// A monitoring instrument on the test group with the unit's default
// monitoring settings (restored afterwards) and its keys run at once.
class MonitoringViewTest : public LoudnessViewFixture
{
protected:
    void SetUp() override
    {
        LoudnessViewFixture::SetUp();
        // The four global settings are saved before they are overwritten, because globalConfig
        // outlives each test and TearDown writes these copies back.
        m_muteFunction = globalConfig.MuteFunction.getValue();
        m_dimFunction = globalConfig.DimFunction.getValue();
        m_powerOn = globalConfig.MonitoringPowerOnSpl.value;
        m_maximum = globalConfig.MonitoringMaximumSplLevel.value;
        // Mute as a hold (toggling) key and Dim as a momentary one; the first key test checks
        // exactly these, and the second test swaps them itself.
        globalConfig.MuteFunction.setValue(MonitoringFunctionHold);
        globalConfig.DimFunction.setValue(MonitoringFunctionMomentary);
        m_monitoring = std::make_unique<MonitoringInstrument>(m_group);
    }
    void TearDown() override
    {
        // The instrument goes first, before the settings and the fixture it was built on are
        // restored.
        m_monitoring.reset();
        globalConfig.MuteFunction.setValue(m_muteFunction);
        globalConfig.DimFunction.setValue(m_dimFunction);
        globalConfig.MonitoringPowerOnSpl.value = m_powerOn;
        globalConfig.MonitoringMaximumSplLevel.value = m_maximum;
        LoudnessViewFixture::TearDown();
    }

    std::unique_ptr<MonitoringView> makeView(int x = 10, int y = 20, int width = 100, int height = 240)
    {
        return std::make_unique<MonitoringView>(x, y, width, height, m_monitoring.get());
    }
    // Both helpers need at least one channel bar, since at() throws on an empty list, and they
    // cast without checking the type.
    static MonitoringChannelBarView *strip(MonitoringView &view)
    {
        return static_cast<MonitoringChannelBarView *>(view.channelBars().at(0));
    }
    static MonitoringBarView *bar(MonitoringView &view)
    {
        return static_cast<MonitoringBarView *>(strip(view)->m_bars.at(0));
    }

    // Declared before m_monitoring, so the sink is constructed before the instrument and destroyed
    // after it.
    ImmediateEventSink m_sink;
    std::unique_ptr<MonitoringInstrument> m_monitoring;
    MonitoringFunction m_muteFunction = MonitoringFunctionHold;
    MonitoringFunction m_dimFunction = MonitoringFunctionMomentary;
    float m_powerOn = 0.0f;
    float m_maximum = 0.0f;
};

TEST_F(MonitoringViewTest, OneChannelWithTheLevelControlAndTheMonitoringScale)
{
    // Made through the global view registry rather than makeView, which checks that a monitoring
    // instrument yields a MonitoringView.
    std::unique_ptr<Widget> made(instrumentViews.createView(m_monitoring.get(), 10, 20, 100, 240));
    auto *view = dynamic_cast<MonitoringView *>(made.get());
    ASSERT_TRUE(view);
    ASSERT_FALSE(view->isTooSmall());
    ASSERT_EQ(view->channelBars().size(), 1u);
    ASSERT_TRUE(view->scaleView());
    EXPECT_EQ(view->scaleView()->m_scale, m_monitoring->m_meterScale);
    // A single space is the strip's label while neither Mute nor Dim is on; the key test expects
    // it again once Mute is cleared.
    EXPECT_EQ(strip(*view)->getChannelLabel(), " ");
    EXPECT_EQ(strip(*view)->getSecondNumLabel(), "");
    EXPECT_EQ(bar(*view)->getDspData(), 0);
}

TEST_F(MonitoringViewTest, DefaultKeysToggleMuteAndHoldDim)
{
    std::unique_ptr<MonitoringView> view = makeView();
    const ActionPtr &mute = m_monitoring->m_muteAction;
    const ActionPtr &dim = m_monitoring->m_dimAction;
    EXPECT_TRUE(mute->m_toggles);
    EXPECT_FALSE(dim->m_toggles);

    // Momentary Dim is on only between press and release.
    dim->press();
    EXPECT_TRUE(m_monitoring->m_dim);
    EXPECT_EQ(strip(*view)->getChannelLabel(), "Dim");
    dim->release();
    EXPECT_FALSE(m_monitoring->m_dim);

    mute->click();
    EXPECT_TRUE(m_monitoring->m_mute);
    EXPECT_TRUE(mute->m_toggleState);
    EXPECT_EQ(strip(*view)->getChannelLabel(), "Mute");
    // No Dim while muted.
    dim->press();
    EXPECT_FALSE(m_monitoring->m_dim);
    dim->release();
    // A second click on the hold key turns Mute off, clears its toggle state and puts the label
    // back to a space.
    mute->click();
    EXPECT_FALSE(m_monitoring->m_mute);
    EXPECT_FALSE(mute->m_toggleState);
    EXPECT_EQ(strip(*view)->getChannelLabel(), " ");
}

TEST_F(MonitoringViewTest, MomentaryMuteClearsDimAndHoldDimTogglesEvenWhileMuted)
{
    globalConfig.MuteFunction.setValue(MonitoringFunctionMomentary);
    globalConfig.DimFunction.setValue(MonitoringFunctionHold);
    std::unique_ptr<MonitoringView> view = makeView();
    const ActionPtr &mute = m_monitoring->m_muteAction;
    const ActionPtr &dim = m_monitoring->m_dimAction;
    // With the settings swapped, Dim toggles on a click and Mute lasts only while it is pressed;
    // pressing Mute also clears Dim and Dim's toggle state.
    dim->click();
    EXPECT_TRUE(m_monitoring->m_dim);
    EXPECT_TRUE(dim->m_toggleState);
    mute->press();
    EXPECT_TRUE(m_monitoring->m_mute);
    EXPECT_FALSE(m_monitoring->m_dim);
    EXPECT_FALSE(dim->m_toggleState);
    EXPECT_EQ(strip(*view)->getChannelLabel(), "Mute");
    // Dim pressed while muted ends off: Mute wins.
    dim->click();
    EXPECT_FALSE(m_monitoring->m_dim);
    mute->release();
    EXPECT_FALSE(m_monitoring->m_mute);
    EXPECT_FALSE(m_monitoring->m_dim);
}

TEST_F(MonitoringViewTest, ASlideInsideTheBarSetsTheLimitedLevel)
{
    // A maximum of -20, so the top of the bar lies above the allowed level.
    globalConfig.MonitoringMaximumSplLevel.value = -20.0f;
    std::unique_ptr<MonitoringView> view = makeView();
    MonitoringBarView *control = bar(*view);
    // perMilleAt maps the bar's top row to 1000 and its last row to 1000 / height; for a bar 200
    // rows high that is 5.
    const int x = control->m_x0 + control->getWidth() / 2;
    const int top = control->m_y0;
    const int height = control->getHeight();
    const MeterScale *scale = m_monitoring->m_meterScale;
    EXPECT_EQ(control->perMilleAt(x, top), 1000);
    EXPECT_EQ(control->perMilleAt(x, top + height - 1), 1000 / height);
    ASSERT_TRUE(view->mouseSlide(x, top + height - 1));
    // The level becomes the scale's dB value for that per-mille position.
    EXPECT_FLOAT_EQ(m_monitoring->m_level, scale->positionToDb(1000 / height));
    // Above the maximum: the level and the marker stay at the maximum.
    ASSERT_TRUE(view->mouseSlide(x, top));
    EXPECT_EQ(m_monitoring->m_level, -20.0f);
    // markerPosition counts in rows of the bar, so the marker sits where the scale puts -20 for
    // this height and not at the top.
    EXPECT_EQ(control->markerPosition(), scale->dbToPosition(-20.0f, height));
    // Just below the bar: not taken, nothing changes.
    EXPECT_FALSE(view->mouseSlide(x, top + height));
    EXPECT_EQ(m_monitoring->m_level, -20.0f);
}

TEST_F(MonitoringViewTest, ALevelSwitchedOffDrawsTheMarkerAtTheLowerEnd)
{
    m_monitoring->m_level = off;
    std::unique_ptr<MonitoringView> view = makeView();
    MonitoringBarView *control = bar(*view);
    // A level of minus infinity puts the marker at the full height, the bar's lower end.
    EXPECT_EQ(control->markerPosition(), control->getHeight());
    clearPage();
    control->paintDynamic();
    const uint16_t marker = ConfigManager::getSM502InstrumentColor(7);
    const uint16_t background = ConfigManager::getSM502InstrumentColor(1);
    const int x = control->m_x0 + 2;
    const int bottom = control->m_y0 + control->getHeight();
    // The row three above the bottom has the marker colour, while the last row and the bar's
    // middle stay background, so the marker is drawn just above the lower edge.
    EXPECT_EQ(pixel(x, bottom - 3), marker);
    EXPECT_EQ(pixel(x, bottom - 1), background);
    EXPECT_EQ(pixel(x, control->m_y0 + control->getHeight() / 2), background);
}

} // namespace
