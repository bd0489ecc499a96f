/*
 * Checks a LabelledChannel strip of a two-channel bar block: when its over lamp lights and goes
 * out, when the lamp sprite is copied to the page, how numeric readings are rounded and that gain
 * and memory reach its bars. Time comes from a clock the fixture installs, so frame() moves
 * exactly 20 ms and then paints the dynamic pass. m_lastOverSprite[0] records the lamp sprite last
 * copied to page 0, and a frame whose sprite matches it copies nothing. Also checks which notches
 * a bar frame path keeps, and how many characters a tall lamp holds.
 */
#include "testbars.h"
#include "viewfixture.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "instrumentview/barframe.h"
#include "instrumentview/barinstrumentdimension.h"
#include "utility/microseconds.h"
#include "view/fastfont.h"
#include "view/linuxfbdev.h"
#include "view/vramsprite.h"

#include <QPainterPath>

#include <gtest/gtest.h>

namespace {

// Holds the microseconds that testClock returns; SetUp starts it at one second and each frame adds
// 20000.
int64_t now = 0;
int64_t testClock()
{
    return now;
}

class ChannelBarViewTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        now = 1000000;
        setMicrosecondClock(testClock);
        // OverHoldTime is global, so SetUp and TearDown both set the timed mode; no case's setting
        // carries into the next.
        globalConfig.OverHoldTime.setValue(OverHoldTimeTime1);
        // Builds a 100 by 200 block at 20,20 with two channels labelled L and R. startPlacement
        // puts the placement on the first channel, and the channel takes that strip's rectangle.
        m_dimension = std::make_shared<BarInstrumentDimension>(
            20, 20, 100, 200, 0, 0, false, 2, nullptr, 0, nullptr, 0, QStringList{"L", "R"}, 1,
            false, 255, 1000);
        m_dimension->startPlacement();
        m_channel = std::make_unique<LabelledChannel>(
            m_dimension->getPlacementChannelBarX0(), m_dimension->getPlacementChannelBarY0(),
            m_dimension->getPlacementChannelBarW(), m_dimension->getPlacementChannelBarH(), 0,
            m_dimension, true);
        m_channel->init(0, 0, 0, 0);
    }

    void TearDown() override
    {
        // The channel is destroyed while the test clock is still installed.
        m_channel.reset();
        setMicrosecondClock(nullptr);
        globalConfig.OverHoldTime.setValue(OverHoldTimeTime1);
        ViewFixture::TearDown();
    }

    void frame()
    {
        now += 20000;
        m_channel->paintDynamic();
    }

    std::shared_ptr<BarInstrumentDimension> m_dimension;
    std::unique_ptr<LabelledChannel> m_channel;
};

int elementCount(const QPainterPath &path)
{
    return path.elementCount();
}

} // namespace

TEST_F(ChannelBarViewTest, TimedHoldKeepsTheLampLitForJustOverOneSecond)
{
    // The over frame lands at 1,020,000 µs.
    m_channel->m_over = true;
    frame();
    EXPECT_TRUE(m_channel->m_overState);
    EXPECT_EQ(m_channel->m_lastOverSprite[0], m_channel->m_overOn);
    m_channel->m_over = false;
    // Together with frame()'s 20000, this reaches 2,019,999, which is 999999 after the over frame.
    // The next step lands exactly 1,000,000 after it, and then the lamp is out.
    now += 999999 - 20000;
    frame(); // exactly 999999 microseconds after the last over frame
    EXPECT_TRUE(m_channel->m_overState);
    now += 1 - 20000;
    frame();
    EXPECT_FALSE(m_channel->m_overState);
    EXPECT_EQ(m_channel->m_lastOverSprite[0], m_channel->m_overOff);
}

TEST_F(ChannelBarViewTest, ManualHoldStaysUntilResetMemory)
{
    globalConfig.OverHoldTime.setValue(OverHoldTimeTimeManualReset);
    m_channel->m_over = true;
    frame();
    m_channel->m_over = false;
    // A minute later the manual hold is still lit; only resetMemory ends it.
    now += 60000000;
    frame();
    EXPECT_TRUE(m_channel->m_overState);
    m_channel->resetMemory();
    EXPECT_FALSE(m_channel->m_overState);
}

TEST_F(ChannelBarViewTest, WithoutHoldTheLampFollowsAndADisabledLampNeverLights)
{
    // Without hold, the state follows m_over frame by frame.
    m_channel->m_hold = false;
    m_channel->m_over = true;
    frame();
    EXPECT_TRUE(m_channel->m_overState);
    m_channel->m_over = false;
    frame();
    EXPECT_FALSE(m_channel->m_overState);
    // A disabled lamp still tracks m_overState, but the sprite copied is the off one.
    m_channel->m_overIndicatorEnabled = false;
    m_channel->m_over = true;
    frame();
    EXPECT_TRUE(m_channel->m_overState);
    EXPECT_EQ(m_channel->m_lastOverSprite[0], m_channel->m_overOff);
}

TEST_F(ChannelBarViewTest, TheLampIsCopiedOnlyWhereItChangedOrThePageWasRepainted)
{
    // The first frame copies the off lamp. After the marker fill, the same sprite is not copied
    // again, so the marker stays at this pixel.
    frame();
    ASSERT_EQ(m_channel->m_lastOverSprite[0], m_channel->m_overOff);
    clearPage(0x001F);
    frame();
    EXPECT_EQ(pixel(m_channel->m_x0 + 20, m_channel->m_y0 + 6), 0x001F);
    // paintUpdate drops the record, so the next frame copies the lamp over the marker.
    m_channel->paintUpdate();
    EXPECT_EQ(m_channel->m_lastOverSprite[0], nullptr);
    frame();
    EXPECT_NE(pixel(m_channel->m_x0 + 20, m_channel->m_y0 + 6), 0x001F);
}

TEST_F(ChannelBarViewTest, DecimalReadingsThatDoNotFitAreRounded)
{
    const FastFont *font = fastFont10;
    struct Case
    {
        const char *text;
        const char *shown;
    };
    const Case cases[] = {
        {"12.5", "12.5"}, {"-12.5", "-13"}, {"+0.45", "0"}, {"-0.50", "-1"},
        {"-12.3dB", "-12.3dB"}, {"12345", "12345"}, {"", ""},
    };
    // At width 100 the cases show "-12.5" becoming "-13", "+0.45" becoming "0" and "-0.50"
    // becoming "-1", with halves going away from zero. "12.5", a reading with its unit, an integer
    // and an empty text come back as given.
    for (const Case &c : cases)
        EXPECT_EQ(ChannelBarView::numLabelText(font, 100, c.text), c.shown) << c.text;
    // Too wide for its box, though short.
    EXPECT_EQ(ChannelBarView::numLabelText(font, 5, "2.5"), "3");
}

TEST_F(ChannelBarViewTest, GainAndMemoryReachEveryBar)
{
    DefaultBarColors colors;
    auto *bar = new LevelBar(m_dimension->getPlacementBarX0(), m_dimension->getPlacementBarY0(),
                             m_dimension->getPlacementBarW(), m_dimension->getPlacementBarH(), 100,
                             150, 0);
    bar->initBars(0, 0, &colors, nullptr, false);
    // The bar is handed to the channel. setGain on the channel then shows in the bar's
    // m_useAltImage, and setMemory in its m_memory.
    m_channel->addBar(bar);
    m_channel->setGain(true);
    m_channel->setMemory(true);
    EXPECT_TRUE(bar->m_useAltImage);
    EXPECT_TRUE(bar->m_memory);
    // A nonzero memory value shows that resetMemory on the channel reaches the bar.
    bar->m_memoryValue = 40;
    m_channel->resetMemory();
    EXPECT_EQ(bar->m_memoryValue, 0);
}

TEST(BarFrameTest, NotchesNearCornersOrNearEachOtherAreLeftOut)
{
    // A 40 by 100 frame with 10 as the fifth argument and no notches gives the base element count.
    const int plain = elementCount(createBarFramePathPath(0, 0, 40, 100, 10, 0, 0, 0, 0, 0, 0));
    // Each notch adds three points.
    EXPECT_EQ(elementCount(createBarFramePathPath(0, 0, 40, 100, 10, 0, 0, 0, 50, 0, 0)), plain + 3);
    // A notch at 9 or 91 lies closer than 10 to an end and is left out; a notch at 90 is kept.
    EXPECT_EQ(elementCount(createBarFramePathPath(0, 0, 40, 100, 10, 0, 0, 0, 9, 0, 0)), plain);
    EXPECT_EQ(elementCount(createBarFramePathPath(0, 0, 40, 100, 10, 0, 0, 0, 91, 0, 0)), plain);
    EXPECT_EQ(elementCount(createBarFramePathPath(0, 0, 40, 100, 10, 0, 0, 0, 90, 0, 0)), plain + 3);
    // A second notch 8 away from the one at 50 is dropped; at 59, 9 away, it is kept.
    EXPECT_EQ(elementCount(createBarFramePathPath(0, 0, 40, 100, 10, 0, 0, 0, 50, 58, 0)), plain + 3);
    EXPECT_EQ(elementCount(createBarFramePathPath(0, 0, 40, 100, 10, 0, 0, 0, 50, 59, 0)), plain + 6);
    // A 100 by 40 frame with four notch arguments keeps all four, which adds twelve points.
    EXPECT_EQ(elementCount(createBarFramePathPath(0, 0, 100, 40, 10, 50, 30, 20, 0, 0, 25)),
              plain + 12);
    // The path's right and bottom edges lie at x + w - 1 and y + h - 1.
    const QRectF bounds = createBarFramePathPath(5, 7, 40, 100, 10, 0, 0, 0, 0, 0, 0).boundingRect();
    EXPECT_EQ(bounds, QRectF(5, 7, 39, 99));
}

TEST_F(ChannelBarViewTest, TallLampsStackAsManyCharactersAsFit)
{
    // Scheme colour 21 is the lamp's text colour, searched for in the drawn pixels.
    const uint16_t text = ConfigManager::getSM502SchemeColor(21);
    // Builds a 14 by 34 lamp with the flag set and five characters.
    std::unique_ptr<VramSprite> lamp(createOverIndicator(QColor(200, 0, 0), 14, 34, true,
                                                         fastFont10, "ABCDE", nullptr));
    ASSERT_NE(lamp->vram(), nullptr);
    lamp->draw(300, 100);
    // Three characters of 10 pixels from row 2: nothing written below row 32.
    int lastTextRow = -1;
    // The lowest row holding text colour must fall in the third character, rows 22 to 31, which
    // shows that D and E were left out.
    for (int y = 0; y < 34; ++y) {
        for (int x = 0; x < 14; ++x) {
            if (pixel(300 + x, 100 + y) == text)
                lastTextRow = y;
        }
    }
    EXPECT_GE(lastTextRow, 22);
    EXPECT_LT(lastTextRow, 32);
    // An empty text draws a lamp with no text pixels at all.
    std::unique_ptr<VramSprite> blank(createOverIndicator(QColor(200, 0, 0), 14, 34, true,
                                                          fastFont10, QString(), nullptr));
    blank->draw(320, 100);
    for (int y = 0; y < 34; ++y)
        for (int x = 0; x < 14; ++x)
            ASSERT_NE(pixel(320 + x, 100 + y), text);
}
