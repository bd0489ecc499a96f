/*
 * Tests ProgramMeterView, which builds channel strips, bars and scale views for a programme meter
 * from its bar-block geometry. The fixture loads the shipped scales, makes a digital stereo EBU
 * group through ProgramMeterGroup with every bar enabled, and builds a fresh view on each view()
 * call while capturing what its construction prints. Tests set the group's output words with
 * feedPpm or setPictureLevels, run paint passes, with paintUpdate before the dynamic and fast
 * passes, and read placements, members or screen pixels. settle runs frames until the view's reset
 * countdown ends, so the peak-hold and key tests begin from a settled view.
 */
#include "programmeterfixture.h"
#include "tests/instrumentview/fixedratehost.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/meterscale.h"
#include "instrument/instrumentcontrolbar.h"
#include "instrument/tracklayout.h"
#include "instrumentview/instrumentviews.h"
#include "instrumentview/ppmbarview.h"
#include "instrumentview/programmeterchannelbarview.h"
#include "instrumentview/programmeterview.h"
#include "instrumentview/scaleview.h"
#include "instrumentview/splbarview.h"
#include "menubase/action.h"
#include "support/immediateeventsink.h"
#include "support/referenceimage.h"
#include "utility/dspvalueformat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>

namespace {

// While alive, it installs itself as the control bar and keeps every message shown, so tests can
// check refusals.
class RecordingControlbar : public InstrumentControlbar
{
public:
    RecordingControlbar() { install(this); }
    ~RecordingControlbar() { install(nullptr); }
    void updateControlbar() override {}
    void showControlbarMessage(const QString &text) override { messages << text; }
    QStringList messages;
};

// The view spans 10 to 260 across and 10 to 262 down, inside the 272 by 272 pictures.
const int viewX = 10;
const int viewY = 10;
const int viewWidth = 250;
const int viewHeight = 252;

// A programme meter on a fresh screen with the shipped scales: a digital
// stereo group measuring EBU loudness unless a test makes another one.
class ProgramMeterViewTest : public ProgramMeterFixture
{
protected:
    void SetUp() override
    {
        ProgramMeterFixture::SetUp();
        make(2, true, "EBU");
    }
    void TearDown() override
    {
        // The group is freed before the fixture restores the global settings and the screen.
        m_meter.reset();
        ProgramMeterFixture::TearDown();
    }

    void make(int channels, bool digital, const QString &standard)
    {
        // The old group must be freed first: its destructor installs null answers and geometry,
        // and doing that after the new group is built would remove the new group's installations.
        m_meter.reset();
        m_meter = std::make_unique<ProgramMeterGroup>(channels, digital, standard);
        m_meter->enableBars(true, true);
    }
    ProgramMeterInstrument &meter() { return *m_meter->meter; }
    // Construction may print; the text is kept in m_said for TooSmallSaysSoAndBuildsNothing.
    std::unique_ptr<ProgramMeterView> view(int width = viewWidth, int height = viewHeight)
    {
        testing::internal::CaptureStdout();
        auto made = std::make_unique<ProgramMeterView>(viewX, viewY, width, height, &meter());
        m_said = testing::internal::GetCapturedStdout();
        return made;
    }
    std::shared_ptr<BarInstrumentDimension> first()
    {
        // The meter's geometry as a BarInstrumentDimension, for replaying the placements the view
        // used.
        return std::dynamic_pointer_cast<BarInstrumentDimension>(meter().m_barInstrumentDimension);
    }
    // Every pass of one frame, the update pass included.
    static void paintAll(ProgramMeterView &view)
    {
        view.paintUpdate();
        view.paintStaticBackground();
        view.paintDynamic();
        view.paintFast();
        view.paintStaticForeground();
    }

    static uint16_t palette(int index) { return ConfigManager::getSM502InstrumentColor(index); }
    // The three colours a lit segment can take, used to measure how far a bar is lit.
    static std::vector<uint16_t> litColors(const BarAttribute &bar)
    {
        return {palette(bar.NormalColorIndex.value), palette(bar.OperationColorIndex.value),
                palette(bar.OverColorIndex.value)};
    }
    void feedPpm(int channel, float db)
    {
        // barWord turns the level's position on the scale into a bar word: if dbToPosition gives
        // 25000 of 100000, lit is 75000 and the word is 8388607 × 75000 / 100000 = 6291455. The
        // number word is the dB value as a DSP word.
        m_meter->ppm[size_t(channel)]->m_bar = ProgramMeterGroup::barWord(m_meter->ppmScale(), db);
        m_meter->ppm[size_t(channel)]->m_number = dbToDspWord(db);
    }
    // The frames in which the view forgets memory and peak holds.
    static void settle(ProgramMeterView &view)
    {
        // The loop runs dynamic and fast frames while resetCountdown stays above zero.
        view.paintUpdate();
        while (view.resetCountdown() > 0) {
            view.paintDynamic();
            view.paintFast();
        }
    }

    // At 58 frames per second the peak-hold test expects the mark to hold through 58 frames.
    FixedFrameRate m_rate{58};
    std::unique_ptr<ProgramMeterGroup> m_meter;
    std::string m_said;
};

// Lets one EXPECT_EQ compare a whole widget rectangle.
struct WidgetRect
{
    int x, y, w, h;
    bool operator==(const WidgetRect &o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

WidgetRect rectOf(const Widget &widget)
{
    return {widget.m_x0, widget.m_y0, widget.m_width, widget.m_height};
}

} // namespace

// Each arrangement puts its bars at the places of the block's geometry.
TEST_F(ProgramMeterViewTest, EveryBarStylePlacesItsBarsOnTheBlock)
{
    enum Kind { Ppm, Loud };
    // The Place values index the places array below, so their order must match the array's order.
    enum Place { Full, Twice, FirstSide, SecondSide, FirstDual, SecondDual };
    struct Bar
    {
        Kind kind;
        Place place;
        bool wholeSpan; // lights all of the bar below the level
    };
    struct Case
    {
        int style;
        std::vector<Bar> bars;
        int scales;
    };
    // For example, the PPM-bar style has one scale: a whole-span PPM bar and a spot loudness bar
    // at the same place.
    const Case cases[] = {
        {BarStylePpmBar, {{Ppm, Full, true}, {Loud, Full, false}}, 1},
        {BarStyleLoudBar2xSpot, {{Loud, Twice, true}, {Ppm, FirstSide, false}, {Ppm, SecondSide, false}}, 2},
        {BarStyleLoudBar2xBar, {{Loud, Twice, true}, {Ppm, FirstSide, true}, {Ppm, SecondSide, true}}, 2},
        {BarStyleDual, {{Ppm, FirstDual, true}, {Loud, SecondDual, true}}, 2},
    };
    for (const Case &c : cases) {
        meter().BarStyle.setValue(BarStyle(c.style));
        const auto v = view();
        ASSERT_FALSE(v->isTooSmall()) << c.style;
        const std::shared_ptr<BarInstrumentDimension> d = first();
        ASSERT_EQ(v->channelBars().size(), 2u) << c.style;
        EXPECT_EQ(v->scaleViews().size(), size_t(c.scales)) << c.style;
        // The placements are replayed in the order of channelBars, one nextBarPlacement per strip.
        d->startPlacement();
        for (ProgramMeterChannelBarView *strip : v->channelBars()) {
            EXPECT_EQ(rectOf(*strip), (WidgetRect{d->getPlacementChannelBarX0(), d->getPlacementChannelBarY0(),
                                            d->getPlacementChannelBarW(), d->getPlacementChannelBarH()}));
            const WidgetRect places[] = {
                {d->getPlacementBarX0(), d->getPlacementBarY0(), d->getPlacementBarW(), d->getPlacementBarH()},
                {d->getPlacement2xBarX0(), d->getPlacement2xBarY0(), d->getPlacement2xBarW(),
                 d->getPlacement2xBarH()},
                {d->getPlacementFirstSideBarX0(), d->getPlacementFirstSideBarY0(), d->getPlacementFirstSideBarW(),
                 d->getPlacementFirstSideBarH()},
                {d->getPlacementSecondSideBarX0(), d->getPlacementSecondSideBarY0(),
                 d->getPlacementSecondSideBarW(), d->getPlacementSecondSideBarH()},
                {d->getPlacementFirstDualBarX0(), d->getPlacementFirstDualBarY0(), d->getPlacementFirstDualBarW(),
                 d->getPlacementFirstDualBarH()},
                {d->getPlacementSecondDualBarX0(), d->getPlacementSecondDualBarY0(),
                 d->getPlacementSecondDualBarW(), d->getPlacementSecondDualBarH()},
            };
            // Guards the per-bar indexing below.
            ASSERT_EQ(strip->m_bars.size(), c.bars.size()) << c.style;
            for (size_t i = 0; i < c.bars.size(); ++i) {
                const BarView *bar = strip->m_bars[i];
                const Bar &want = c.bars[i];
                // Any bar that is not a PpmBarView counts as a loudness bar.
                EXPECT_EQ(want.kind == Ppm, dynamic_cast<const PpmBarView *>(bar) != nullptr) << c.style << " " << i;
                EXPECT_EQ(rectOf(*bar), places[want.place]) << c.style << " " << i;
                // A whole-span bar's span length equals its bar length; a spot's is shorter.
                EXPECT_EQ(bar->m_spanLength == bar->barLength(), want.wholeSpan) << c.style << " " << i;
            }
            d->nextBarPlacement();
        }
    }
    // The loudness spot on a PPM bar is a third of the bar width long and
    // shares the PPM bar's record of each page; the side spots are as long
    // as a side bar is thick.
    meter().BarStyle.setValue(BarStylePpmBar);
    auto v = view();
    const BarView *spot = v->channelBars()[0]->m_bars[1];
    EXPECT_TRUE(spot->m_overlay);
    // Integer division, so a bar width that is not a multiple of 3 rounds down.
    EXPECT_EQ(spot->m_spanLength, first()->getBarWidth() / 3);
    meter().BarStyle.setValue(BarStyleLoudBar2xSpot);
    v = view();
    EXPECT_EQ(v->channelBars()[0]->m_bars[1]->m_spanLength, first()->m_sideBarWidth);
}

namespace {

// The levels of the pictures: the left channel high, the right one low.
void setPictureLevels(ProgramMeterGroup &group)
{
    const float ppm[] = {-4.0f, -21.0f};
    const float loudness[] = {3.0f, -7.0f};
    for (size_t i = 0; i < group.ppm.size(); ++i) {
        // Channels alternate between the high and the low level by i % 2, so groups with more
        // channels also get both.
        group.ppm[i]->m_bar = ProgramMeterGroup::barWord(group.ppmScale(), ppm[i % 2]);
        group.ppm[i]->m_number = dbToDspWord(ppm[i % 2]);
        // Loudness words are placed on the loudness type's scale, not on the PPM scale.
        group.loudness[i]->m_bar = ProgramMeterGroup::barWord(group.loudnessScale(), loudness[i % 2]);
        group.loudness[i]->m_number = dbToDspWord(loudness[i % 2]);
    }
}

} // namespace

// Each arrangement, vertical and horizontal, drawn alike in every rotation.
TEST_F(ProgramMeterViewTest, PicturesOfEveryBarStyleInEveryRotation)
{
    struct Case
    {
        const char *name;
        int style;
        int orientation;
    };
    const Case cases[] = {
        {"programmeter-ppmbar", BarStylePpmBar, BarOrientationVertical},
        {"programmeter-2xspot", BarStyleLoudBar2xSpot, BarOrientationVertical},
        {"programmeter-2xbar", BarStyleLoudBar2xBar, BarOrientationVertical},
        {"programmeter-dual", BarStyleDual, BarOrientationVertical},
        {"programmeter-twoblockshorizontal", BarStyleTwoBlocksHorizontal, BarOrientationVertical},
        {"programmeter-twoblocksvertical", BarStyleTwoBlocksVertical, BarOrientationVertical},
        {"programmeter-dual-horizontal", BarStyleDual, BarOrientationHorizontal},
        {"programmeter-twoblocksvertical-horizontal", BarStyleTwoBlocksVertical, BarOrientationHorizontal},
    };
    meter().NumericType.setValue(NumericTypePpmSpl);
    meter().getPpmBarConfig()->Scalemarker.value = -9.0f;
    meter().getPpmBarConfig()->OperationIndicatorArea.value = -10;
    setPictureLevels(*m_meter);
    for (const Case &c : cases) {
        meter().BarStyle.setValue(BarStyle(c.style));
        meter().BarOrientation.setValue(BarOrientation(c.orientation));
        // The lambda builds and paints a view in each rotation; an ASSERT failure inside it
        // returns only from the lambda.
        const QImage first = pictureInEveryRotation(ConfigManager::getSM502SchemeColor(0), 272, 272, [&] {
            const auto v = view();
            ASSERT_FALSE(v->isTooSmall()) << c.name;
            paintAll(*v);
        }, c.name);
        EXPECT_TRUE(matchesReference(first, reference(c.name))) << c.name;
    }
}

// The bars' zones count from the base: below the operating range in the
// normal colour, in it in the operation colour, above the operating level
// in the over colour. (The first view took the scale's distances from the
// full-scale end as zone limits and lit every bar in the over colour.)
TEST_F(ProgramMeterViewTest, SegmentsBelowAndAboveTheOperatingLevelTakeTheirColours)
{
    // An analogue domain makes the default PPM scale "Din5", whose over zone starts below its top.
    make(2, false, "EBU");
    m_meter->enableBars(true, false);
    meter().getPpmBarConfig()->OperationIndicatorArea.value = -10;
    // An analogue scale: the over zone lies below its top.
    ASSERT_EQ(meter().getPpmBarConfig()->Scale.getValue(), shippedScaleName("Din5"));
    // The operating level; the operation zone begins 10 dB below it because OperationIndicatorArea
    // is -10.
    const float level = meter().getPpmScaleOffset();
    const auto v = view();
    ASSERT_EQ(v->channelBars().size(), 2u);
    const BarView &bar = *v->channelBars()[0]->m_bars.at(0);
    const int length = bar.m_height;
    const MeterScale *scale = m_meter->ppmScale();
    // Zone starts count from the base: if length is 200 and level − 10 lies at position 80 from
    // the top, m_operationStart is 120.
    EXPECT_EQ(bar.m_operationStart, length - scale->dbToPosition(level - 10.0f, length));
    EXPECT_EQ(bar.m_overStart, length - scale->dbToPosition(level, length));
    ASSERT_LT(bar.m_operationStart, bar.m_overStart);

    const BarAttribute &colors = *meter().getPpmBarConfig()->barAttributeAt(0);
    const uint16_t normal = palette(colors.NormalColorIndex.value);
    const uint16_t operation = palette(colors.OperationColorIndex.value);
    const uint16_t over = palette(colors.OverColorIndex.value);
    const uint16_t off = palette(colors.BackgroundColorIndex.value);
    ASSERT_NE(normal, over);
    // Samples two pixels inside the bar at the row where the scale places a given level.
    const auto at = [&](float db) { return pixel(bar.m_x0 + 2, bar.m_y0 + scale->dbToPosition(db, length)); };
    struct Case
    {
        float fed;
        uint16_t below, inRange, above; // 15 dB and 4 dB below the level, 3 dB above
    };
    // For example, at −12 the point 15 dB below the level is lit in the normal colour, while the
    // point 4 dB below it lies above the fed level and stays off.
    const Case cases[] = {
        {-30.0f, off, off, off},
        {-12.0f, normal, off, off},
        {-2.0f, normal, operation, off},
        {4.0f, normal, operation, over},
    };
    // One update pass, then a fast pass for each new level.
    v->paintUpdate();
    for (const Case &c : cases) {
        feedPpm(0, level + c.fed);
        v->paintFast();
        EXPECT_EQ(at(level - 15.0f), c.below) << c.fed;
        EXPECT_EQ(at(level - 4.0f), c.inRange) << c.fed;
        EXPECT_EQ(at(level + 3.0f), c.above) << c.fed;
    }
}

// A level lights the bar up to its place on the scale, in every arrangement.
TEST_F(ProgramMeterViewTest, LitLengthIsTheLevelsPlaceOnTheScale)
{
    const float levels[] = {-59.0f, -40.0f, -18.0f, -6.5f, 0.0f};
    for (int style : {BarStylePpmBar, BarStyleLoudBar2xBar, BarStyleDual, BarStyleTwoBlocksHorizontal}) {
        meter().BarStyle.setValue(BarStyle(style));
        // Loudness bars are switched off again for every style, so the view is built with PPM bars
        // only.
        m_meter->enableBars(true, false);
        const auto v = view();
        ASSERT_EQ(v->channelBars().size(), 2u) << style;
        // The right channel's last bar, measured with the PPM config's lit colours.
        const BarView &bar = *v->channelBars()[1]->m_bars.back();
        const std::vector<uint16_t> lit = litColors(*meter().getPpmBarConfig()->barAttributeAt(1));
        v->paintUpdate();
        for (float db : levels) {
            feedPpm(1, db);
            v->paintFast();
            // The lit extent is the height minus the level's position from the top, with one pixel
            // allowed for rounding.
            const int want = bar.m_height - m_meter->ppmScale()->dbToPosition(db, bar.m_height);
            EXPECT_NEAR(litExtent(bar, lit), want, 1) << style << " at " << db;
        }
    }
}

// The peak-hold mark stays at a peak for the hold time in frames, then
// falls to the level; while the meter settles it only follows the level.
TEST_F(ProgramMeterViewTest, PeakHoldKeepsAPeakForItsTimeInFramesAfterTheMeterSettled)
{
    m_meter->enableBars(true, false);
    meter().getPpmBarConfig()->PeakholdFallbackTime.setValue(PeakholdFallbackTime1);
    // A quiet level is fed before the view exists, so construction reads −40.
    feedPpm(0, -40.0f);
    const auto v = view();
    const BarView &bar = *v->channelBars()[0]->m_bars.at(0);
    const uint16_t mark = palette(meter().getPpmBarConfig()->barAttributeAt(0)->PeakholdColorIndex.value);
    const int high = m_meter->ppmScale()->dbToPosition(-6.0f, bar.m_height);
    // Checks one pixel below the row of the −6 dB peak.
    const auto markAtPeak = [&] { return pixel(bar.m_x0 + 2, bar.m_y0 + high + 1) == mark; };
    const auto frame = [&](float db) {
        feedPpm(0, db);
        v->paintDynamic();
        v->paintFast();
    };
    v->paintUpdate();
    // A peak during settling is followed, not held, so the mark is gone once the level drops.
    frame(-6.0f);
    frame(-40.0f);
    EXPECT_FALSE(markAtPeak()) << "held while settling";
    settle(*v);
    frame(-6.0f);
    EXPECT_TRUE(markAtPeak());
    // Held through 58 frames, which is the hold time at the fixed rate of 58 frames per second.
    for (int i = 1; i <= 58; ++i) {
        frame(-40.0f);
        EXPECT_TRUE(markAtPeak()) << "frame " << i;
    }
    // On the 59th frame the mark falls to the level.
    frame(-40.0f);
    EXPECT_FALSE(markAtPeak());
}

TEST_F(ProgramMeterViewTest, TheTrackLayoutOrdersTheChannels)
{
    TrackLayout swapped;
    swapped.m_tracks = QStringList{"R", "L"};
    meter().setTrackLayout(&swapped);
    auto v = view();
    ASSERT_EQ(v->channelBars().size(), 2u);
    // The first strip shows the right channel and is placed left of the second.
    EXPECT_EQ(v->channelBars()[0]->m_channelIndex, 1);
    EXPECT_EQ(v->channelBars()[0]->getChannelLabel(), "R");
    EXPECT_EQ(v->channelBars()[1]->m_channelIndex, 0);
    EXPECT_LT(v->channelBars()[0]->m_x0, v->channelBars()[1]->m_x0);
    // A position no channel's label maps to shows the channel of its number.
    TrackLayout rightOnly;
    rightOnly.m_tracks = QStringList{"R"};
    meter().setTrackLayout(&rightOnly);
    v = view();
    ASSERT_EQ(v->channelBars().size(), 2u);
    EXPECT_EQ(v->channelBars()[0]->m_channelIndex, 1);
    EXPECT_EQ(v->channelBars()[1]->m_channelIndex, 1);
    // The layouts are locals, so the meter's pointer is cleared before they go out of scope.
    meter().setTrackLayout(nullptr);
}

// A channel without its kind of bar takes no room, except in a split
// arrangement along the bars, where both blocks keep a slot per channel.
TEST_F(ProgramMeterViewTest, ChannelsWithoutTheirBarTakeRoomOnlyWhereBlocksStayAligned)
{
    // The left channel's PPM bar is off, so the PPM-bar style builds only the right channel's
    // strip, in the first slot.
    meter().getPpmBarConfig()->barAttributeAt(0)->BargraphEnabled.setValue(false);
    meter().BarStyle.setValue(BarStylePpmBar);
    auto v = view();
    ASSERT_EQ(v->channelBars().size(), 1u);
    EXPECT_EQ(v->channelBars()[0]->m_channelIndex, 1);
    first()->startPlacement();
    EXPECT_EQ(v->channelBars()[0]->m_x0, first()->getPlacementChannelBarX0());

    meter().BarStyle.setValue(BarStyleTwoBlocksVertical);
    ASSERT_TRUE(meter().isSplitAlongBars());
    v = view();
    // The split style keeps both slots per block: the right channel's PPM strip sits in the second
    // slot, followed by loudness strips for both channels.
    ASSERT_EQ(v->channelBars().size(), 3u);
    const ProgramMeterChannelBarView &ppmStrip = *v->channelBars()[0];
    EXPECT_EQ(ppmStrip.m_channelIndex, 1);
    EXPECT_FALSE(ppmStrip.m_showSplReading);
    first()->startPlacement();
    first()->nextBarPlacement();
    EXPECT_EQ(ppmStrip.m_x0, first()->getPlacementChannelBarX0());
    EXPECT_EQ(v->channelBars()[1]->m_channelIndex, 0);
    // The left channel's strip is in the loudness block and shows no PPM reading.
    EXPECT_FALSE(v->channelBars()[1]->m_showPpmReading);
    // The loudness block lies below the PPM block, with its slots alike.
    const auto second = std::dynamic_pointer_cast<BarInstrumentDimension>(meter().m_loudnessBarInstrumentDimension);
    ASSERT_TRUE(second);
    second->startPlacement();
    second->nextBarPlacement();
    EXPECT_EQ(v->channelBars()[2]->m_channelIndex, 1);
    EXPECT_EQ(v->channelBars()[2]->m_x0, second->getPlacementChannelBarX0());
    EXPECT_GT(v->channelBars()[2]->m_y0, ppmStrip.m_y0);
}

TEST_F(ProgramMeterViewTest, SpotCorrelatorLampByCorrelation)
{
    // The cases pin each band edge: 0xF7FFFF red against 0xF80000 grey, and 0x080000 grey against
    // 0x080001 green.
    const struct
    {
        int word;
        ProgramMeterView::SpotLamp lamp;
    } cases[] = {
        {0x800000, ProgramMeterView::SpotRed},   {0xF7FFFF, ProgramMeterView::SpotRed},
        {0xF80000, ProgramMeterView::SpotGrey},  {0, ProgramMeterView::SpotGrey},
        {0x080000, ProgramMeterView::SpotGrey},  {0x080001, ProgramMeterView::SpotGreen},
        {0x7FFFFF, ProgramMeterView::SpotGreen}, {-0x800000, ProgramMeterView::SpotRed},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProgramMeterView::spotLampOf(c.word), c.lamp) << std::hex << c.word;

    // On a stereo group the lamp stands in the gap between the two bars.
    const uint16_t background = ConfigManager::getSM502SchemeColor(1);
    clearPage(background);
    auto v = view();
    paintAll(*v);
    // Samples the centre of the lamp's square.
    const int size = first()->getSpotCorrelatorSize();
    const int x = first()->getPlacementSpotCorrelatorX0() + size / 2;
    const int y = first()->getPlacementSpotCorrelatorY0() + size / 2;
    EXPECT_NE(pixel(x, y), background);
    // With the lamp disabled, a fresh view leaves the centre in the background colour.
    meter().SpotCorrelatorEnabled.value = false;
    clearPage(background);
    v = view();
    paintAll(*v);
    EXPECT_EQ(pixel(x, y), background);
}

TEST_F(ProgramMeterViewTest, KeysActOnEveryStripUntilTheViewIsGone)
{
    ImmediateEventSink sink;
    RecordingControlbar controlbar;
    auto v = view();
    ASSERT_EQ(v->channelBars().size(), 2u);
    // Memory acts on every strip and on each strip's first bar while pressed, and is cleared on
    // release.
    meter().m_memoryAction->press();
    for (ProgramMeterChannelBarView *strip : v->channelBars())
        EXPECT_TRUE(strip->m_memory && strip->m_bars.front()->m_memory);
    meter().m_memoryAction->release();
    EXPECT_FALSE(v->channelBars()[0]->m_memory);

    // The view is settled first, so the countdown seen after the gain release can only come from
    // the gain key.
    settle(*v);
    meter().m_gainAction->press();
    EXPECT_TRUE(meter().isGainOn());
    // Gain switches the scale to its second picture and the bars to their alternate image.
    EXPECT_TRUE(v->scaleViews().front()->m_useSecondPicture);
    EXPECT_TRUE(v->channelBars()[1]->m_bars.back()->m_useAltImage);
    meter().m_gainAction->release();
    EXPECT_FALSE(meter().isGainOn());
    EXPECT_FALSE(v->scaleViews().front()->m_useSecondPicture);
    // Releasing gain restarts the settle frames.
    EXPECT_EQ(v->resetCountdown(), ProgramMeterView::settleFrames);
    EXPECT_TRUE(controlbar.messages.isEmpty());

    // Gain is refused while a loudness measurement runs.
    class MeasuringMeter : public ProgramMeterInstrument
    {
    public:
        using ProgramMeterInstrument::ProgramMeterInstrument;
        // A meter that always reports a running measurement.
        bool isMeasuring() override { return true; }
    } measuring(m_meter->group.get());
    class Preset : public InstrumentGroupAnswers
    {
    public:
        // Installs itself as the group answers, listing only the given instrument; its destructor
        // reinstalls the global answers.
        explicit Preset(Instrument *instrument) : m_instrument(instrument) { install(this); }
        ~Preset() { install(&instrumentGroupAnswers); }
        std::vector<Instrument *> getPresetInstruments() const override { return {m_instrument}; }
        Instrument *m_instrument;
    };
    {
        // Pressed only while the measuring meter is listed; the press is refused with a
        // control-bar message.
        Preset preset(&measuring);
        meter().m_gainAction->press();
    }
    EXPECT_FALSE(meter().isGainOn());
    ASSERT_EQ(controlbar.messages.size(), 1);
    EXPECT_EQ(controlbar.messages[0], "Gain not allowed while\nintegrated measure is running");

    // Once the view is gone the keys reach nothing.
    v.reset();
    meter().m_gainAction->press();
    meter().m_memoryAction->press();
    meter().m_resetMemoryAction->press();
    meter().m_resetPeakholdAction->press();
    EXPECT_FALSE(meter().isGainOn());
    EXPECT_TRUE(meter().m_gainAction->m_pressed.isEmpty());
}

TEST_F(ProgramMeterViewTest, WithoutLoudnessTypeTheViewStaysEmpty)
{
    make(2, true, QString());
    // Clears the geometry so the test can check that the view creates none without a loudness
    // type.
    meter().m_barInstrumentDimension.reset();
    const auto v = view();
    EXPECT_TRUE(v->channelBars().empty());
    EXPECT_TRUE(v->scaleViews().empty());
    EXPECT_EQ(v->ppmScale(), nullptr);
    EXPECT_FALSE(meter().m_barInstrumentDimension);
    // No handlers are bound to the gain key.
    EXPECT_TRUE(meter().m_gainAction->m_pressed.isEmpty());
    // Painting an empty view runs every pass without strips or scales.
    paintAll(*v);
}

TEST_F(ProgramMeterViewTest, TooSmallSaysSoAndBuildsNothing)
{
    // A 40 by 40 area is too small for a bar block; the view prints the message and builds no
    // strips.
    const auto v = view(40, 40);
    EXPECT_TRUE(v->isTooSmall());
    EXPECT_NE(m_said.find("barInstrumentDimension not possible\n"), std::string::npos);
    EXPECT_TRUE(v->channelBars().empty());
    paintAll(*v);
}

// The scale marker draws a dark red line across the bars; an SPL group's
// PPM-bar arrangement a red dashed line at the scale's SPL reference,
// labelled with the type's reference level.
TEST_F(ProgramMeterViewTest, ScaleMarkerAndSplReferenceLines)
{
    meter().getPpmBarConfig()->Scalemarker.value = -9.0f;
    auto v = view();
    // The marker row is the scale view's top plus the position of −9 dB over the bar height.
    const int y = v->scaleViews().front()->m_y0 + m_meter->ppmScale()->dbToPosition(-9.0f, first()->getPlacementBarH());
    EXPECT_EQ(v->scaleMarkerY(), y);
    EXPECT_EQ(v->scaleMarkerX(), v->channelBars().front()->m_x0);
    paintAll(*v);
    EXPECT_EQ(pixel(v->scaleMarkerX() + 1, y), 0xB000);
    // An infinite negative marker turns the marker off, and its x reads 0.
    meter().getPpmBarConfig()->Scalemarker.value = -std::numeric_limits<float>::infinity();
    v = view();
    EXPECT_EQ(v->scaleMarkerX(), 0);

    v.reset();
    make(2, true, "SPL");
    // "SplMarked" is the extra scale written by loadShippedScales, with an SPL reference level.
    meter().getPpmBarConfig()->Scale.setValue("SplMarked");
    meter().BarStyle.setValue(BarStylePpmBar);
    v = view();
    clearPage(0);
    paintAll(*v);
    const std::shared_ptr<BarInstrumentDimension> d = first();
    // The reference row is the SplRef position over the block's level length, below the bar
    // header.
    const int p = m_meter->ppmScale()->dbToPosition(m_meter->ppmScale()->getSplRef(), d->m_levelLength);
    const int lineX = d->m_x0 + d->getBarStartOffset();
    const int lineY = d->m_y0 + p + d->getBarHeaderHeight();
    // Beyond its label, every other pixel of the line.
    const int along = lineX + 30;
    EXPECT_EQ(pixel(along, lineY), 0xF800);
    EXPECT_NE(pixel(along + 1, lineY), 0xF800);
    EXPECT_EQ(pixel(along + 2, lineY), 0xF800);
    // In the dual style the line is not drawn.
    meter().BarStyle.setValue(BarStyleDual);
    v = view();
    clearPage(0);
    paintAll(*v);
    EXPECT_NE(pixel(along, lineY), 0xF800);

    // A loudness block left by an earlier split layout is not drawn on,
    // though its scale marks a reference too.
    m_meter->group->getLoudnessType()->ScaleName.setValue("SplMarked");
    // The split style creates a loudness block, which the meter keeps after switching back to the
    // PPM-bar style.
    meter().BarStyle.setValue(BarStyleTwoBlocksVertical);
    v = view();
    const auto stale = std::dynamic_pointer_cast<BarInstrumentDimension>(meter().m_loudnessBarInstrumentDimension);
    ASSERT_TRUE(stale);
    meter().BarStyle.setValue(BarStylePpmBar);
    v = view();
    ASSERT_EQ(meter().m_loudnessBarInstrumentDimension, stale);
    clearPage(0);
    paintAll(*v);
    const int staleP = m_meter->loudnessScale()->dbToPosition(m_meter->loudnessScale()->getSplRef(), stale->m_levelLength);
    int red = 0;
    // Counts pixels of the line colour along the stale block's reference row; none may appear.
    for (int x = stale->m_x0; x < stale->m_x0 + stale->m_width; ++x)
        red += pixel(x, stale->m_y0 + staleP + stale->getBarHeaderHeight()) == 0xF800;
    EXPECT_EQ(red, 0);
}
