/*
 * Tests the gain-reduction meter of a two-channel audio group: the bar's span and colours, the
 * channel strip's labels, the layout of the whole view, its removal together with the instrument,
 * and a reference picture. The fixture installs a linear "GRM" scale before the meter is built,
 * because the meter looks that scale up, which the ASSERT checks. Console values reach the meter
 * the way the remote-control client delivers them: deliver stores a value for the meter's
 * parameter and then runs the client's service step.
 */
#include "tests/instrumentview/viewfixture.h"

#include "application/initalldefines.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "config/meterscalemanager.h"
#include "instrument/gainreductioninstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/gainreductionbarview.h"
#include "instrumentview/gainreductionchannelbarview.h"
#include "instrumentview/gainreductionview.h"
#include "instrumentview/instrumentviews.h"
#include "remotecontrol/emberclient.h"
#include "remotecontrol/grmnumbering.h"
#include "support/referenceimage.h"
#include "view/widgetpointer.h"

#include <gtest/gtest.h>

namespace {

// A stereo group's gain-reduction meter (one bar, routed to meter 1), its
// console values stored as the client's decoder stores them.
class GainReductionViewTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // Initialises the defines, the GRM scale and the remote-control client before the meter is
        // built, because the meter takes its scale and its data from them.
        initAllDefines();
        addGrmScale();
        emberInit();
        globalConfig.GroupTitleMode.setValue(GroupTitleModeTemp);
        InstrumentGroupQueries::install(&instrumentGroupAnswers);
        BarBlockGeometryFactory::install(&barInstrumentDimensions);
        // The group has two domain indices, yet the meter lays out only one bar.
        m_group = std::make_unique<AudioGroup>();
        m_group->DomainIndices = {0, 1};
        m_meter = std::make_unique<GainReductionInstrument>(m_group.get());
        ASSERT_EQ(m_meter->getScale()->getName(), "GRM");
    }

    void TearDown() override
    {
        // Frees the meter before its group, and uninstalls the installed services in the reverse
        // of their installation.
        m_meter.reset();
        m_group.reset();
        BarBlockGeometryFactory::install(nullptr);
        InstrumentGroupQueries::install(nullptr);
        ViewFixture::TearDown();
    }

    // A "GRM" scale of -20 to 0 dB, linear: this test's board has no scale
    // folder.
    static void addGrmScale()
    {
        meterScaleManagerInstance.addLinearScale(QStringLiteral("GRM"), -20, 0, 5);
    }

    // The console reports `db` for the meter routed to bar 0, and the
    // client's service step marks it changed.
    static void deliver(float db)
    {
        // Stores the reduction as a positive count of 1/32 dB: -4.5 dB becomes 144 and -7.5 dB
        // becomes 240. Parameter 1 is the meter routed to bar 0.
        emberStoreGrmValue(getGrmParameterNumber(1), int(-db * 32.0f));
        emberServiceSubscriptions();
    }

    std::unique_ptr<AudioGroup> m_group;
    std::unique_ptr<GainReductionInstrument> m_meter;
};

TEST_F(GainReductionViewTest, SpanSplitsAtTheMarker)
{
    // The bar spans y 20 to 219, so scale positions are taken for a height of 200 and offset by 20
    // when pixels are read.
    GainReductionBarView bar(40, 20, 20, 200, 0, 0, 0, m_meter.get());
    bar.init();
    const int top = m_meter->getScale()->dbToPosition(0.0f, 200);
    const int at3 = m_meter->getScale()->dbToPosition(-3.0f, 200);
    const int at6 = m_meter->getScale()->dbToPosition(-6.0f, 200);
    // These checks require positions to grow downward from 0 dB, which the span and pixel checks
    // below rely on.
    ASSERT_LT(top, at3);
    ASSERT_LT(at3, at6);
    // A span runs from the 0 dB position down to the reduction, so zero reduction gives an empty
    // span.
    EXPECT_EQ(bar.spanTo(0.0f).length, 0);
    EXPECT_EQ(bar.spanTo(-6.0f).start, top);
    EXPECT_EQ(bar.spanTo(-6.0f).length, at6 - top);
    // A level beyond the scale is held to the bar.
    EXPECT_LE(bar.spanTo(-1000.0f).start + bar.spanTo(-1000.0f).length, 199);

    // Colour 29 paints the span near the top (-0.5 dB) and colour 28 paints it beyond -4.5 dB. In
    // each case the pixel 3 below -6 dB stays background, as does any pixel the span does not
    // reach.
    const uint16_t background = ConfigManager::getSM502InstrumentColor(1);
    const uint16_t below = ConfigManager::getSM502InstrumentColor(29);
    const uint16_t over = ConfigManager::getSM502InstrumentColor(28);
    const int nearTop = m_meter->getScale()->dbToPosition(-0.5f, 200);
    const int beyond = m_meter->getScale()->dbToPosition(-4.5f, 200);
    struct Case
    {
        float reduction;
        uint16_t atNearTop; // -0.5 dB
        uint16_t atBeyond;  // -4.5 dB
    };
    // A -6 dB reduction reaches both probes with different colours, -1 dB reaches only the
    // near-top probe, and 0 dB reaches neither.
    const Case cases[] = {
        {-6.0f, below, over},
        {-1.0f, below, background},
        {0.0f, background, background},
    };
    for (const Case &c : cases) {
        deliver(c.reduction);
        bar.paintDynamic();
        EXPECT_EQ(pixel(50, 20 + nearTop), c.atNearTop) << c.reduction;
        EXPECT_EQ(pixel(50, 20 + beyond), c.atBeyond) << c.reduction;
        EXPECT_EQ(pixel(50, 20 + at6 + 3), background) << c.reduction;
    }
}

TEST_F(GainReductionViewTest, NoDataUntilTheConsoleDeliversAndIndexesOutsideTheListsReadNothing)
{
    auto block = std::make_shared<BarInstrumentDimension>(20, 20, 100, 200, 0, 0, false, 1, nullptr,
                                                          0, nullptr, 0, QStringList{"1"}, 1,
                                                          false, 255, 1000);
    GainReductionChannelBarView strip(20, 20, 60, 200, 0, block, m_meter.get());
    // Before any delivery the strip already has its label from Labels, has no number, is not over
    // and is in its hold state.
    EXPECT_EQ(strip.getChannelLabel(), "GR 1");
    EXPECT_EQ(strip.getFirstNumLabel(), "");
    EXPECT_FALSE(strip.isOver());
    EXPECT_TRUE(strip.isOverHold());

    GainReductionBarView bar(40, 20, 20, 200, 0, 0, 0, m_meter.get());
    // With no data yet, the bar draws more than 7 pure red (RGB565 0xF800) pixels in columns 49 to
    // 51.
    clearPage(0);
    bar.paintDynamic();
    int red = 0;
    for (int y = 20; y < 220; ++y)
        red += pixel(50, y) == 0xF800 || pixel(49, y) == 0xF800 || pixel(51, y) == 0xF800;
    EXPECT_GT(red, 7);

    deliver(-4.5f);
    EXPECT_EQ(strip.getFirstNumLabel(), "-4.5");

    // A preset's shorter lists: the bar beyond them reads no data, no label.
    m_meter->Routing.clear();
    m_meter->Labels.clear();
    EXPECT_FALSE(m_meter->isMeterChanged(0));
    EXPECT_EQ(m_meter->getMeterReduction(0), 0.0f);
    EXPECT_EQ(strip.getChannelLabel(), "");
    EXPECT_EQ(strip.getFirstNumLabel(), "");
}

TEST_F(GainReductionViewTest, ViewLaysOutOneStripPerBarAndNeverShowsTheTooSmallNotice)
{
    GainReductionView view(10, 10, 200, 240, m_meter.get());
    ASSERT_EQ(view.m_channelBars.size(), 1u);
    EXPECT_NE(view.m_scaleView, nullptr);
    EXPECT_FALSE(view.isTooSmall());
    // A 20×20 view fits no strip and no scale view, yet it does not report too small. Painting it
    // must still work with nothing to paint.
    GainReductionView tiny(10, 10, 20, 20, m_meter.get());
    EXPECT_TRUE(tiny.m_channelBars.empty());
    EXPECT_EQ(tiny.m_scaleView, nullptr);
    EXPECT_FALSE(tiny.isTooSmall());
    tiny.paintUpdate();
    tiny.paintDynamic();
}

TEST_F(GainReductionViewTest, FactoryMakesTheViewAndTheInstrumentTakesItAlong)
{
    InstrumentViewFactory::install(&instrumentViews);
    // createView goes through the installed factory, which is uninstalled again at the end of the
    // test.
    Widget *made = m_meter->createView(10, 10, 200, 240);
    ASSERT_NE(dynamic_cast<GainReductionView *>(made), nullptr);
    WidgetPointer view(made);
    // Deleting the instrument deletes its view as well, and the WidgetPointer then reads as null.
    m_meter.reset();
    EXPECT_FALSE(view);
    InstrumentViewFactory::install(nullptr);
}

TEST_F(GainReductionViewTest, PictureInEveryRotation)
{
    // The lambda is painted once per screen rotation. The view sits in an inner scope, so it is
    // destroyed before stdout capture ends and its output is captured too.
    const QImage first = pictureInEveryRotation(ConfigManager::getSM502SchemeColor(1), 272, 272, [&] {
        deliver(-7.5f);
        testing::internal::CaptureStdout();
        {
            GainReductionView view(10, 10, 150, 252, m_meter.get());
            view.paintUpdate();
            view.paintStaticBackground();
            view.paintDynamic();
            view.paintStaticForeground();
        }
        testing::internal::GetCapturedStdout();
    });
    EXPECT_TRUE(matchesReference(first, reference("gainreduction")));
}

} // namespace
