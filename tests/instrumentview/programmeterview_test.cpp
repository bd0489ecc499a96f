/*
 * Checks ProgramMeterView, the view of a ProgramMeterGroup's meter, which view() builds at 10,10
 * with stdout captured. For each bar style it compares each channel strip's and bar's rectangle
 * with the placements of the meter's BarInstrumentDimension, walked strip by strip from
 * startPlacement. It also paints each arrangement in all four rotations. Each rotation must equal
 * the first, and the first must match its stored reference picture. The fixture installs a 58
 * frames a second host for its lifetime, loads the shipped scales and starts with a digital stereo
 * EBU group with both bar kinds enabled.
 */
#include "fixedratehost.h"
#include "programmetergroup.h"
#include "viewfixture.h"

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
#include "menubase/eventsink.h"
#include "support/referenceimage.h"
#include "utility/dspvalueformat.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Runs every posted event at once, including those meant for the next frame, and is the installed
// event sink while it lives.
class RunAtOnce : public EventSink
{
public:
    RunAtOnce() { install(this); }
    ~RunAtOnce() override { install(nullptr); }
    void postEvent(const EventPtr &event) override { event->process(); }
    void postEventNextFrame(const EventPtr &event) override { event->process(); }
};

// Installs itself as the control bar while it lives and keeps each message it is asked to show in
// messages.
class RecordingControlbar : public InstrumentControlbar
{
public:
    RecordingControlbar() { install(this); }
    ~RecordingControlbar() { install(nullptr); }
    void updateControlbar() override {}
    void showControlbarMessage(const QString &text) override { messages << text; }
    QStringList messages;
};

const int viewX = 10;
const int viewY = 10;
// The 250 by 252 view ends at 260 and 262, inside the 272 by 272 area the pictures read.
const int viewWidth = 250;
const int viewHeight = 252;

// A programme meter on a fresh screen with the shipped scales: a digital
// stereo group measuring EBU loudness unless a test makes another one.
class ProgramMeterViewTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        initAllDefines();
        // The scales are loaded from the source tree into the fixture root before any view is
        // built.
        loadShippedScales(std::string(TEST_SOURCE_DIR) + "/device/app/scale", root() + "/app");
        globalConfig.GroupTitleMode.setValue(GroupTitleModeTemp);
        make(2, true, "EBU");
    }
    void TearDown() override
    {
        m_meter.reset();
        ViewFixture::TearDown();
    }

    void make(int channels, bool digital, const QString &standard)
    {
        // The old group goes first, so a test can rebuild with another channel count, digital flag
        // or standard.
        m_meter.reset();
        m_meter = std::make_unique<ProgramMeterGroup>(channels, digital, standard);
        m_meter->enableBars(true, true);
    }
    ProgramMeterInstrument &meter() { return *m_meter->meter; }
    std::unique_ptr<ProgramMeterView> view(int width = viewWidth, int height = viewHeight)
    {
        // Construction may print; that text is kept in m_said and does not reach the output.
        testing::internal::CaptureStdout();
        auto made = std::make_unique<ProgramMeterView>(viewX, viewY, width, height, &meter());
        m_said = testing::internal::GetCapturedStdout();
        return made;
    }
    std::shared_ptr<BarInstrumentDimension> first()
    {
        // Returns null when the meter's dimension is not a BarInstrumentDimension.
        return std::dynamic_pointer_cast<BarInstrumentDimension>(meter().m_barInstrumentDimension);
    }
    // Every pass of one frame, the update pass included.
    static void paintAll(ProgramMeterView &view)
    {
        // Runs the passes in frame order: update, static background, dynamic, fast, static
        // foreground.
        view.paintUpdate();
        view.paintStaticBackground();
        view.paintDynamic();
        view.paintFast();
        view.paintStaticForeground();
    }

    // Constructed with the fixture, so this rate is installed before SetUp and removed after
    // TearDown.
    FixedFrameRate m_rate{58};
    std::unique_ptr<ProgramMeterGroup> m_meter;
    std::string m_said;
};

struct Rect
{
    int x, y, w, h;
    // Member-wise comparison, so EXPECT_EQ can compare rectangles.
    bool operator==(const Rect &o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

Rect rectOf(const Widget &widget)
{
    return {widget.m_x0, widget.m_y0, widget.m_width, widget.m_height};
}

} // namespace

// Each arrangement puts its bars at the places of the block's geometry.
TEST_F(ProgramMeterViewTest, EveryBarStylePlacesItsBarsOnTheBlock)
{
    enum Kind { Ppm, Loud };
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
        // Gives the number of scale views the style should create.
        int scales;
    };
    const Case cases[] = {
        {BarStylePpmBar, {{Ppm, Full, true}, {Loud, Full, false}}, 1},
        {BarStyleLoudBar2xSpot, {{Loud, Twice, true}, {Ppm, FirstSide, false}, {Ppm, SecondSide, false}}, 2},
        {BarStyleLoudBar2xBar, {{Loud, Twice, true}, {Ppm, FirstSide, true}, {Ppm, SecondSide, true}}, 2},
        {BarStyleDual, {{Ppm, FirstDual, true}, {Loud, SecondDual, true}}, 2},
    };
    // Each style gets a fresh view after BarStyle is set.
    for (const Case &c : cases) {
        meter().BarStyle.setValue(BarStyle(c.style));
        const auto v = view();
        ASSERT_FALSE(v->isTooSmall()) << c.style;
        const std::shared_ptr<BarInstrumentDimension> d = first();
        ASSERT_EQ(v->channelBars().size(), 2u) << c.style;
        EXPECT_EQ(v->scaleViews().size(), size_t(c.scales)) << c.style;
        // Placement starts at the first channel and moves on with nextBarPlacement after each
        // strip, so the strips are matched in channelBars order.
        d->startPlacement();
        for (ProgramMeterChannelBarView *strip : v->channelBars()) {
            EXPECT_EQ(rectOf(*strip), (Rect{d->getPlacementChannelBarX0(), d->getPlacementChannelBarY0(),
                                            d->getPlacementChannelBarW(), d->getPlacementChannelBarH()}));
            // Kept in the order of Place, which indexes it.
            const Rect places[] = {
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
            ASSERT_EQ(strip->m_bars.size(), c.bars.size()) << c.style;
            for (size_t i = 0; i < c.bars.size(); ++i) {
                const BarView *bar = strip->m_bars[i];
                const Bar &want = c.bars[i];
                EXPECT_EQ(want.kind == Ppm, dynamic_cast<const PpmBarView *>(bar) != nullptr) << c.style << " " << i;
                EXPECT_EQ(rectOf(*bar), places[want.place]) << c.style << " " << i;
                // A whole-span bar has m_spanLength equal to its barLength; a spot is shorter.
                EXPECT_EQ(bar->m_spanLength == bar->barLength(), want.wholeSpan) << c.style << " " << i;
            }
            d->nextBarPlacement();
        }
    }
    // The loudness spot on a PPM bar is a third of the bar width long and
    // shares the PPM bar's record of each page; the side spots are as long
    // as a side bar is thick.
    meter().BarStyle.setValue(BarStylePpmBar);
    // Assigning a new view to v destroys the previous one.
    auto v = view();
    const BarView *spot = v->channelBars()[0]->m_bars[1];
    EXPECT_TRUE(spot->m_overlay);
    EXPECT_EQ(spot->m_spanLength, first()->getBarWidth() / 3);
    meter().BarStyle.setValue(BarStyleLoudBar2xSpot);
    v = view();
    EXPECT_EQ(v->channelBars()[0]->m_bars[1]->m_spanLength, first()->m_sideBarWidth);
}

namespace {

// The levels of the pictures: the left channel high, the right one low.
void setPictureLevels(ProgramMeterGroup &group)
{
    // Index 0 is the left channel; i % 2 repeats the pair for any further channels.
    const float ppm[] = {-4.0f, -21.0f};
    const float loudness[] = {3.0f, -7.0f};
    for (size_t i = 0; i < group.ppm.size(); ++i) {
        // The bar word comes from the dB value on each meter's own scale; the numeric word comes
        // straight from the dB value.
        group.ppm[i]->m_bar = ProgramMeterGroup::barWord(group.ppmScale(), ppm[i % 2]);
        group.ppm[i]->m_number = dbToDspWord(ppm[i % 2]);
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
    // The readings, the scale marker and the operation area are set once, for all pictures.
    meter().NumericType.setValue(NumericTypePpmSpl);
    meter().getPpmBarConfig()->Scalemarker.value = -9.0f;
    meter().getPpmBarConfig()->OperationIndicatorArea.value = -10;
    setPictureLevels(*m_meter);
    for (const Case &c : cases) {
        meter().BarStyle.setValue(BarStyle(c.style));
        meter().BarOrientation.setValue(BarOrientation(c.orientation));
        QImage first;
        for (int rotation = 0; rotation < 4; ++rotation) {
            // Each rotation starts from a page cleared to scheme colour 0 and a newly built view.
            setRotation(rotation);
            clearPage(ConfigManager::getSM502SchemeColor(0));
            const auto v = view();
            ASSERT_FALSE(v->isTooSmall()) << c.name;
            paintAll(*v);
            const QImage image = logicalImage(0, 0, 272, 272);
            // Rotation 0 gives the picture that the other three rotations must equal.
            if (rotation == 0)
                first = image;
            else
                EXPECT_TRUE(image == first) << c.name << " differs in rotation " << rotation;
        }
        // Only the rotation 0 picture is compared with the stored reference of the case's name.
        EXPECT_TRUE(matchesReference(first, reference(c.name))) << c.name;
    }
}
