/*
 * Tests the multicorrelator view. A stereo group gives one StereoCorrelatorBarView whose fill,
 * size classes and pictures are checked. Multichannel groups, in a derived fixture, give the
 * loudspeaker layout with correlator connectors, or per-channel bars in LFE mode. The correlator
 * is never bound to data, so every correlator reads 0 and draws its neutral mark. SetUp loads the
 * shipped scales, and construction and painting are often wrapped in stdout capture to drop their
 * prints. A last test checks the Speaker symbol's pixels in three directions.
 */
#include "shippedscales.h"
#include "tests/instrumentview/viewfixture.h"

#include "application/initalldefines.h"
#include "config/channelmode/channelmode31.h"
#include "config/channelmode/channelmode51.h"
#include "config/channelmode/channelmode71dd.h"
#include "config/channelmode/channelmodestereo.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "config/meterscalemanager.h"
#include "instrument/instrumentviewfactory.h"
#include "instrument/multicorrelatorinstrument.h"
#include "instrumentview/instrumentviews.h"
#include "instrumentview/multicorrelatorview.h"
#include "instrumentview/speaker.h"
#include "instrumentview/stereocorrelatorbarview.h"
#include "support/referenceimage.h"
#include "view/sm502instructionemulation.h"
#include "view/widgetpointer.h"

#include <gtest/gtest.h>

namespace {

// A stereo group's correlator, unbound (it reads 0), with the three
// correlator scales laid out as the shipped ones (-1 to +1).
class MulticorrelatorViewTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        initAllDefines();
        loadShippedScales();
        globalConfig.GroupTitleMode.setValue(GroupTitleModeTemp);
        InstrumentGroupQueries::install(&instrumentGroupAnswers);
        m_group = std::make_unique<AudioGroup>();
        m_group->DomainIndices = {0, 1};
        m_group->setChannelMode(&m_stereo);
        m_correlator = std::make_unique<MulticorrelatorInstrument>(m_group.get());
        ASSERT_TRUE(m_correlator->isStereo());
    }

    void TearDown() override
    {
        m_correlator.reset();
        m_group.reset();
        InstrumentGroupQueries::install(nullptr);
        ViewFixture::TearDown();
    }

    // Set before each bar or view is built in the tests below.
    void orient(BarOrientation orientation)
    {
        m_correlator->BarOrientation.setValue(orientation);
    }

    ChannelModeStereo m_stereo;
    std::unique_ptr<AudioGroup> m_group;
    std::unique_ptr<MulticorrelatorInstrument> m_correlator;
};

TEST_F(MulticorrelatorViewTest, FillLengthAndColourOfTheCorrelationWord)
{
    struct Case
    {
        int word;
        int length;
        int role;
    };
    // half is the fill length at full scale: 0x800000, the most negative 24-bit word, fills -100
    // and 0x7FFFFF fills 99.
    const int half = 100;
    // The word is read as signed 24-bit: 0x400000 is half of full scale and gives 50, 0xC00000
    // gives -50. At ±0x80000 (1/16, 6.25 truncated to 6) the length is already 6, but the colour
    // role changes only beyond it: 0x080000 keeps role 20, 0x080001 takes 18 and 0xF7FFFF takes
    // 19.
    const Case cases[] = {
        {0x000000, 0, 20},     {0x800000, -100, 19}, {0x7FFFFF, 99, 18},
        {0xF80000, -6, 20},    {0x080000, 6, 20},    {0xF7FFFF, -6, 19},
        {0x080001, 6, 18},     {0x400000, 50, 18},   {0xC00000, -50, 19},
    };
    for (const Case &c : cases) {
        const StereoCorrelatorBarView::Fill fill = StereoCorrelatorBarView::fillOf(c.word, half);
        EXPECT_EQ(fill.length, c.length) << std::hex << c.word;
        EXPECT_EQ(fill.colorRole, c.role) << std::hex << c.word;
    }
}

TEST_F(MulticorrelatorViewTest, SizeClassesPlaceFrameAndScale)
{
    struct Case
    {
        BarOrientation orientation;
        int width;
        int height;
        bool tooSmall;
        bool small;
        bool verySmall;
        bool shortBar;
        int frameX;
        int frameY;
        int frameWidth;
        int frameHeight;
    };
    // Horizontal bars of 21 rows or 79 columns are too small; at 22 rows a bar is small and very
    // small, and at 40 rows only small. Vertical bars of 33 columns or 87 rows are too small, and
    // 95 rows gives a short bar. Frames keep 15 columns (horizontal) or 25 rows (vertical) off the
    // start.
    const Case cases[] = {
        {BarOrientationHorizontal, 200, 21, true, false, false, false, 0, 0, 0, 0},
        {BarOrientationHorizontal, 79, 100, true, false, false, false, 0, 0, 0, 0},
        {BarOrientationHorizontal, 200, 22, false, true, true, false, 15, 4, 170, 14},
        {BarOrientationHorizontal, 200, 40, false, true, false, false, 15, 21, 170, 14},
        {BarOrientationHorizontal, 200, 100, false, false, false, false, 15, 58, 170, 20},
        {BarOrientationVertical, 33, 200, true, false, false, false, 0, 0, 0, 0},
        {BarOrientationVertical, 100, 87, true, false, false, false, 0, 0, 0, 0},
        {BarOrientationVertical, 100, 95, false, false, false, true, 50, 12, 20, 70},
        {BarOrientationVertical, 39, 200, false, true, true, false, 19, 25, 14, 175},
        {BarOrientationVertical, 100, 200, false, false, false, false, 50, 25, 20, 175},
    };
    // One capture around all the constructions drops their prints.
    testing::internal::CaptureStdout();
    for (const Case &c : cases) {
        orient(c.orientation);
        StereoCorrelatorBarView bar(0, 0, c.width, c.height, m_correlator.get());
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(bar.isTooSmall(), c.tooSmall) << at;
        // A too-small bar has no scale view, and no geometry is checked for it.
        EXPECT_EQ(bar.scaleView() == nullptr, c.tooSmall) << at;
        if (c.tooSmall)
            continue;
        EXPECT_EQ(bar.isSmall(), c.small) << at;
        EXPECT_EQ(bar.isVerySmall(), c.verySmall) << at;
        EXPECT_EQ(bar.isShort(), c.shortBar) << at;
        EXPECT_EQ(bar.frameX(), c.frameX) << at;
        EXPECT_EQ(bar.frameY(), c.frameY) << at;
        EXPECT_EQ(bar.frameWidth(), c.frameWidth) << at;
        EXPECT_EQ(bar.frameHeight(), c.frameHeight) << at;
    }
    testing::internal::GetCapturedStdout();
}

TEST_F(MulticorrelatorViewTest, UnboundCorrelatorDrawsTheZeroLine)
{
    orient(BarOrientationHorizontal);
    clearPage(ConfigManager::getSM502SchemeColor(1));
    testing::internal::CaptureStdout();
    MulticorrelatorView view(10, 10, 200, 100, m_correlator.get());
    testing::internal::GetCapturedStdout();
    const StereoCorrelatorBarView *bar = view.stereoBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(view.isTooSmall());
    view.paintDynamic();
    // Inner area: frame + 5; the zero point in the middle of it.
    const int innerX = 10 + bar->frameX() + 5;
    const int innerY = 10 + bar->frameY() + 5;
    // Zero lies halfway across the inner width, which is the frame width less 5 on each side. At
    // 200x100 the frame width is 170, so innerX = 10 + 15 + 5 = 30 and zero = 30 + 80 = 110.
    const int zero = innerX + (bar->frameWidth() - 10) / 2;
    const uint16_t neutral = ConfigManager::getSM502SchemeColor(20);
    // The neutral mark covers the column at zero and the one to its left, and does not reach three
    // columns to the right.
    EXPECT_EQ(pixel(zero - 1, innerY + 2), neutral);
    EXPECT_EQ(pixel(zero, innerY + 2), neutral);
    EXPECT_NE(pixel(zero + 3, innerY + 2), neutral);

    // A 200 x 21 view is too small; its update and dynamic passes are run to check that they work
    // on a view without a bar.
    orient(BarOrientationHorizontal);
    MulticorrelatorView tiny(10, 10, 200, 21, m_correlator.get());
    EXPECT_TRUE(tiny.isTooSmall());
    tiny.paintUpdate();
    tiny.paintDynamic();
}

TEST_F(MulticorrelatorViewTest, FactoryMakesTheViewAndTheInstrumentTakesItAlong)
{
    InstrumentViewFactory::install(&instrumentViews);
    testing::internal::CaptureStdout();
    Widget *made = m_correlator->createView(10, 10, 200, 100);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(dynamic_cast<MulticorrelatorView *>(made), nullptr);
    // Deleting the correlator deletes the view it made, which turns the WidgetPointer false.
    WidgetPointer view(made);
    m_correlator.reset();
    EXPECT_FALSE(view);
    InstrumentViewFactory::install(nullptr);
}

TEST_F(MulticorrelatorViewTest, PicturesHorizontalAndVertical)
{
    struct Case
    {
        BarOrientation orientation;
        int width;
        int height;
        const char *name;
    };
    const Case cases[] = {
        {BarOrientationHorizontal, 250, 100, "stereocorrelator-horizontal"},
        {BarOrientationVertical, 100, 250, "stereocorrelator-vertical"},
        {BarOrientationHorizontal, 180, 45, "stereocorrelator-small"},
        {BarOrientationHorizontal, 135, 28, "stereocorrelator-verysmall"},
    };
    for (const Case &c : cases) {
        orient(c.orientation);
        // The lambda builds and paints the view in its own scope, so the view is gone before the
        // picture is taken.
        const QImage first = pictureInEveryRotation(ConfigManager::getSM502SchemeColor(1), 272, 272, [&] {
            testing::internal::CaptureStdout();
            {
                MulticorrelatorView view(10, 10, c.width, c.height, m_correlator.get());
                // The four passes run in this order: update, static background, dynamic, static
                // foreground.
                view.paintUpdate();
                view.paintStaticBackground();
                view.paintDynamic();
                view.paintStaticForeground();
            }
            testing::internal::GetCapturedStdout();
        }, c.name);
        EXPECT_TRUE(matchesReference(first, reference(c.name)));
    }
}

// Multichannel groups: the loudspeaker layout with its correlators, or the
// LFE bars.
class MulticorrelatorLayoutTest : public MulticorrelatorViewTest
{
protected:
    void useMode(ChannelMode *mode)
    {
        // The instrument is dropped before the mode changes and rebuilt after it, on the new mode,
        // with one domain index per channel from 0 to count - 1.
        m_correlator.reset();
        m_group->setChannelMode(mode);
        m_group->DomainIndices.clear();
        for (int i = 0; i < mode->getChannelCount(); ++i)
            m_group->DomainIndices.push_back(i);
        m_correlator = std::make_unique<MulticorrelatorInstrument>(m_group.get());
    }
    ChannelMode31 m_threeOne;
    ChannelMode51 m_fiveOne;
    ChannelMode71dd m_sevenOneDd;
};

TEST_F(MulticorrelatorLayoutTest, GeometryAndConnectorLinesFollowTheChannelMode)
{
    struct Case
    {
        ChannelMode *mode;
        int size;
        int lines;
    };
    // Sizes are truncated: 70 * 1.15 = 80.5 gives 80, and 66 * 1.15 = 75.9 gives 75. The 7.1 mode
    // has 30 connector lines, 3.1 and 5.1 have 16.
    const Case cases[] = {{&m_threeOne, 80, 16}, {&m_fiveOne, 80, 16}, {&m_sevenOneDd, 75, 30}};
    for (const Case &c : cases) {
        useMode(c.mode);
        MulticorrelatorView view(0, 0, 300, 200, m_correlator.get());
        view.repaint();
        EXPECT_EQ(view.stereoBar(), nullptr);
        EXPECT_EQ(view.centreX(), 150);
        EXPECT_EQ(view.centreY(), 108);
        // The loudspeaker radius (70 or 66) times 1.15.
        EXPECT_EQ(view.size(), c.size) << c.mode->getType();
        EXPECT_EQ(view.connectorLineCount(), c.lines) << c.mode->getType();
        clearPage(0);
        view.paintStaticBackground();
        view.paintDynamic();
        view.paintStaticForeground();
        // Unbound: every correlator reads 0 and shows its neutral mark.
        EXPECT_EQ(pixel(150 - 1, 108 - c.size * 93 / 100 + 1), ConfigManager::getSM502SchemeColor(20))
            << c.mode->getType();
    }
}

TEST_F(MulticorrelatorLayoutTest, LfeModeLaysOutOneBarPerChannelBesideTheLfe)
{
    useMode(&m_fiveOne);
    m_correlator->Mode.setValue(MulticorrelatorModeLfe);
    MulticorrelatorView view(0, 0, 300, 200, m_correlator.get());
    view.repaint();
    EXPECT_EQ(view.connectorLineCount(), 0);
    view.paintStaticBackground();
    std::vector<int> channels;
    for (const MulticorrelatorView::LfeBar &bar : view.lfeBars())
        channels.push_back(bar.channel);
    // Every channel except index 3 gets a bar, in channel order.
    EXPECT_EQ(channels, (std::vector<int>{0, 1, 2, 4, 5}));
    // Rebuilt, not appended to, on the next pass.
    view.paintStaticBackground();
    EXPECT_EQ(view.lfeBars().size(), 5u);
    view.paintDynamic();

    // A stereo group with a stored LFE mode draws no bars.
    useMode(&m_stereo);
    m_correlator->Mode.setValue(MulticorrelatorModeLfe);
    MulticorrelatorView stereo(0, 0, 300, 200, m_correlator.get());
    stereo.repaint();
    stereo.paintStaticBackground();
    EXPECT_TRUE(stereo.lfeBars().empty());
}

TEST_F(MulticorrelatorLayoutTest, PicturesOfTheFiveOneLayoutAndItsLfeBars)
{
    useMode(&m_fiveOne);
    // Mode 0 gives the loudspeaker layout and mode 1 the LFE bars, matching the two reference
    // names.
    for (int mode : {0, 1}) {
        m_correlator->Mode.setValue(MulticorrelatorMode(mode));
        clearPage(ConfigManager::getSM502SchemeColor(1));
        {
            MulticorrelatorView view(10, 10, 250, 250, m_correlator.get());
            view.repaint();
            view.paintUpdate();
            view.paintStaticBackground();
            view.paintDynamic();
            view.paintStaticForeground();
        }
        EXPECT_TRUE(matchesReference(logicalImage(0, 0, 272, 272),
                                     reference(mode ? "multicorrelator-lfe" : "multicorrelator-51")));
    }
}

} // namespace

namespace {

// The loudspeaker symbol: the cone below the magnet, the corners in the key
// colour; direction 4 is the same picture turned by 180 degrees.
TEST_F(MulticorrelatorViewTest, SpeakerOutlineAndDirections)
{
    const uint16_t key = ConfigManager::getSM502SchemeColor(3);
    const uint16_t green = toRgb565(QColor(130, 181, 77));
    for (int direction : {0, 4, 8}) {
        // 0x1234 fills the page, so the keyed corners, which are not drawn, show it.
        clearPage(0x1234);
        Speaker speaker(direction, 20, key);
        speaker.drawKeyed(100, 100);
        // Directions 0 and 8 give the same downward picture and 4 turns it, so the cone and magnet
        // rows swap: 13 and 7 against 6 and 12.
        const bool down = direction % 8 == 0;
        // Inside the cone near its wide edge, inside the magnet, and a corner.
        EXPECT_EQ(pixel(100 + 10, 100 + (down ? 13 : 6)), green) << direction;
        EXPECT_EQ(pixel(100 + 10, 100 + (down ? 7 : 12)), green) << direction;
        EXPECT_EQ(pixel(100 + 4, 100 + (down ? 7 : 12)), 0x1234) << direction;
        EXPECT_EQ(pixel(100, 100), 0x1234) << direction;
    }
}

} // namespace
