/*
 * Draws each kind of instrument view into a 272-pixel square scene and compares it with a stored
 * reference picture. The drawn views are level bars, scales, channel strips, frames, numeric and
 * summed loudness, loudness range, SPL sum, monitoring and dialnorm. PicturesTest sets global
 * display settings in SetUp and puts them back in TearDown, so every scene draws with units shown,
 * temporary group titles and loudness standard info. expectScene hands a scene to
 * pictureInEveryRotation, discards the scene's standard output, and checks the returned picture
 * against the reference of the same name. Loudness tests call useShippedScale before building
 * instruments, and the dialnorm test drives a fake microsecond clock.
 */
#include "largefont.h"
#include "loudnessviewfixture.h"
#include "lraviewfixture.h"
#include "programmetergroup.h"
#include "tests/instrumentview/testbars.h"
#include "tests/instrumentview/viewfixture.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/loudnesstype/loudnesstype.h"
#include "instrument/dialnorminstrument.h"
#include "instrument/itubarconfig.h"
#include "instrument/loudnesssuminstrument.h"
#include "instrument/meterscalelookup.h"
#include "instrument/monitoringinstrument.h"
#include "instrument/splsuminstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/dialnormview.h"
#include "instrumentview/instrumentview.h"
#include "instrumentview/loudnessnumericview.h"
#include "instrumentview/loudnesssumview.h"
#include "instrumentview/lraview.h"
#include "instrumentview/monitoringview.h"
#include "instrumentview/scaleview.h"
#include "instrumentview/splsumview.h"
#include "support/referenceimage.h"
#include "utility/microseconds.h"
#include "view/fastfont.h"
#include "view/linuxfbdev.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// Every scene fits the square that all four rotations show alike.
const int sceneSize = 272;

// Saves the three global settings it overrides in its fields, so TearDown can restore them;
// OverHoldTime is not saved but is reset to OverHoldTimeTime1.
class PicturesTest : public ViewFixture
{
protected:
    // The base SetUp runs first, then each setting is read before it is overwritten; reading after
    // setValue would save the test's own value instead.
    void SetUp() override
    {
        ViewFixture::SetUp();
        m_unitsEnabled = globalConfig.UnitsEnabled.value;
        m_groupTitleMode = globalConfig.GroupTitleMode.getValue();
        m_standardInfo = globalConfig.LoudnessStandardInfoEnabled.value;
        globalConfig.UnitsEnabled.setValue(true);
        globalConfig.GroupTitleMode.setValue(GroupTitleModeTemp);
        // Hold time set to manual reset, so over indications the scenes turn on do not depend on
        // how much time passes while drawing.
        globalConfig.OverHoldTime.setValue(OverHoldTimeTimeManualReset);
        // A view of no group titled " - ": the group name, then the standard.
        globalConfig.LoudnessStandardInfoEnabled.setValue(true);
    }

    void TearDown() override
    {
        // OverHoldTime goes back to OverHoldTimeTime1, not to the value it had before SetUp.
        globalConfig.OverHoldTime.setValue(OverHoldTimeTime1);
        // Tests of other views in this program draw with the settings as
        // they found them.
        globalConfig.UnitsEnabled.setValue(m_unitsEnabled);
        globalConfig.GroupTitleMode.setValue(m_groupTitleMode);
        globalConfig.LoudnessStandardInfoEnabled.setValue(m_standardInfo);
        // The base TearDown runs last, the mirror of SetUp's order.
        ViewFixture::TearDown();
    }

    // Renders the scene in every rotation: all four must show the same
    // picture, and that picture the reference.
    void expectScene(const std::string &name, const std::function<void()> &scene)
    {
        // Width and height are both sceneSize, and the colour is scheme colour 1. The scene may
        // run several times; stdout is captured around each run and thrown away, so instrument
        // printouts stay out of the test log.
        const QImage first = pictureInEveryRotation(ConfigManager::getSM502SchemeColor(1), sceneSize, sceneSize, [&] {
            testing::internal::CaptureStdout();
            scene();
            testing::internal::GetCapturedStdout();
        }, name);
        // Only the picture pictureInEveryRotation returns is compared; the scene name also selects
        // the reference.
        EXPECT_TRUE(matchesReference(first, reference(name)));
    }

    // The group's loudness type on its default scale as the unit ships it,
    // not on the registry's fallback scale of an unknown name. Before the
    // instruments: they take their display range from the scale.
    void useShippedScale(AudioGroup *group)
    {
        // Scales are loaded from the source tree's device/app/scale into the fixture root's app
        // directory before the type is renamed, so the shipped name resolves.
        loadShippedScales(std::string(TEST_SOURCE_DIR) + "/device/app/scale", root() + "/app");
        LoudnessType *type = group->getLoudnessType();
        // Renames the loudness type's scale to the shipped counterpart of its current name;
        // instruments built after this call read their range from that scale.
        type->ScaleName.setValue(shippedScaleName(type->ScaleName.getValue()));
    }

    // One colour set for every LevelBar in a scene, passed by pointer; it lives as long as the
    // fixture, which outlasts each scene's bars.
    DefaultBarColors m_colors;
    bool m_unitsEnabled = false;
    GroupTitleMode m_groupTitleMode = GroupTitleModeTemp;
    bool m_standardInfo = false;
};

// Paints twice, first at firstLevel, then at level. The picture shows the bar at level, and
// anything a bar keeps between paints comes from the first paint.
void paintBar(LevelBar &bar, int firstLevel, int level)
{
    bar.m_level = firstLevel;
    bar.paintFast();
    bar.m_level = level;
    bar.paintFast();
}

} // namespace

TEST_F(PicturesTest, LevelBarsInEveryDesign)
{
    expectScene("bars", [this] {
        // Vertical bars of designs 0, 1 and 2 stand at x 10, 40 and 70 and end at 500, 700 and 900
        // per mille. Horizontal bars at y 20, 50 and 80 end at 400, 650 and 900, after starting at
        // 950.
        for (int design = 0; design < 3; ++design) {
            LevelBar vertical(10 + 30 * design, 20, 20, 200, 120, 170, design);
            vertical.initBars(0, design, &m_colors, testScale(), false);
            vertical.initPeakhold(1, false);
            paintBar(vertical, wordForPerMille(900), wordForPerMille(500 + 200 * design));
            LevelBar horizontal(110, 20 + 30 * design, 150, 20, 90, 130, design);
            horizontal.initBars(1, design, &m_colors, testScale(), false);
            horizontal.initPeakhold(1, false);
            paintBar(horizontal, wordForPerMille(950), wordForPerMille(400 + 250 * design));
        }
        // A loudness spot lying on a level bar.
        LevelBar below(110, 130, 150, 20, 90, 130, 0);
        // Same rectangle as below; m_singleColor is set before initBars, and the spot shares
        // below's page spans with a span length of 12.
        LevelBar spot(110, 130, 150, 20, 90, 130, 0);
        below.initBars(1, 0, &m_colors, testScale(), false);
        spot.m_singleColor = true;
        spot.initBars(1, 0, &m_colors, testScale(), true);
        spot.sharePageSpans(&below);
        spot.m_spanLength = 12;
        // Below is painted before the spot, so the spot is drawn over the 300-per-mille bar.
        paintBar(below, 0, wordForPerMille(300));
        paintBar(spot, 0, wordForPerMille(800));
        // Memory shown and the bar in its one-colour picture.
        LevelBar held(110, 170, 150, 20, 90, 130, 0);
        held.initBars(1, 0, &m_colors, testScale(), false);
        // The alternative image and memory are set before painting; the bar goes from 990 to 100
        // per mille.
        held.m_useAltImage = true;
        held.setMemory(true);
        paintBar(held, wordForPerMille(990), wordForPerMille(100));
    });
}

TEST_F(PicturesTest, ScalesInEveryTickMode)
{
    expectScene("scales", [] {
        // Tick modes 0, 1 and 2 at x 10, 60 and 110; only mode 1 passes 60 and true in the two
        // arguments after the mode.
        for (int mode = 0; mode < 3; ++mode) {
            ScaleView vertical(10 + 50 * mode, 40, 40, 200, 300, 300, fastFont10, testScale(), 0,
                               0, 0, mode, mode == 1 ? 60 : 0, mode == 1, true, false);
            vertical.paintUpdate();
        }
        ScaleView top(165, 40, 70, 30, 300, 150, fastFont10, testScale(), 1, 0, 0, 0, 30, false,
                      true, false);
        top.paintUpdate();
        ScaleView below(165, 110, 70, 30, 300, 150, fastFont10, testScale(), 1, 0, 6, 1, 0, false,
                        true, false);
        // Switched before paintUpdate, so this scale draws its second picture.
        below.m_useSecondPicture = true;
        below.paintUpdate();
        ScaleView shortTicks(165, 180, 70, 30, 300, 150, fastFont10, testScale(), 1, 1, 0, 2, 0,
                             false, true, true);
        shortTicks.paintUpdate();
    });
}

TEST_F(PicturesTest, ChannelStripsWithReadingsAndLamps)
{
    // Only the vertical block gets testScale; the horizontal block gets nullptr and, further down,
    // draws no ScaleView.
    expectScene("channelbars", [this] {
        const QStringList labels{"Left", "R"};
        auto vertical = std::make_shared<BarInstrumentDimension>(
            10, 20, 120, 240, 0, 0, false, 2, testScale(), 0, nullptr, 0, labels, 1, false, 255,
            1000);
        auto horizontal = std::make_shared<BarInstrumentDimension>(
            140, 20, 125, 120, 1, 0, false, 2, nullptr, 0, nullptr, 0, labels, 1, false, 255, 1000);
        const char *first[] = {"-12.5", "3.4"};
        // Channel R has no second reading.
        const char *second[] = {"-20.1", ""};
        for (const auto &block : {vertical, horizontal}) {
            const bool isHorizontal = block->isHorizontal();
            if (!isHorizontal) {
                ScaleView scale(block->getPlacementFirstScaleX0(), block->getPlacementFirstScaleY0(),
                                block->getPlacementFirstScaleW(), block->getPlacementFirstScaleH(),
                                block->m_width, block->m_height, block->m_font, testScale(), 0, 0,
                                0, 0, 0, false, true, false);
                scale.paintUpdate();
            }
            // startPlacement before the loop and nextBarPlacement after each channel make the
            // getPlacement calls return each channel's own rectangle in turn.
            block->startPlacement();
            for (int channel = 0; channel < 2; ++channel) {
                LabelledChannel strip(block->getPlacementChannelBarX0(),
                                      block->getPlacementChannelBarY0(),
                                      block->getPlacementChannelBarW(),
                                      block->getPlacementChannelBarH(), channel, block, true);
                strip.m_label = labels[channel];
                strip.m_first = first[channel];
                strip.m_second = second[channel];
                // Only channel 0 shows its over lamp.
                strip.m_over = channel == 0;
                auto *bar = new LevelBar(block->getPlacementBarX0(), block->getPlacementBarY0(),
                                         block->getPlacementBarW(), block->getPlacementBarH(), 60,
                                         90, channel);
                bar->initBars(block->m_orientation, 0, &m_colors, testScale(), false);
                bar->initPeakhold(1, false);
                strip.addBar(bar);
                // Channel 0 passes 60 where channel 1 passes 0.
                strip.init(block->m_orientation, 30, channel ? 0 : 60, 0);
                // The strip's static part is drawn first, then the bar (950 to 700 or 350 per
                // mille), then the strip's dynamic part over it.
                strip.paintUpdate();
                paintBar(*bar, wordForPerMille(950), wordForPerMille(channel ? 350 : 700));
                strip.paintDynamic();
                block->nextBarPlacement();
            }
        }
    });
}

TEST_F(PicturesTest, InstrumentFramesWithAndWithoutTitleRow)
{
    // Temp is set at the start as well as the end, so every run of the scene begins with the
    // untitled frame.
    expectScene("frame", [] {
        globalConfig.GroupTitleMode.setValue(GroupTitleModeTemp);
        InstrumentView plain(20, 20, 230, 100, nullptr);
        plain.paintBorder();
        // Permanent title mode gives the second frame its title row; 160 + 90 keeps it inside the
        // 272 square.
        globalConfig.GroupTitleMode.setValue(GroupTitleModePermanent);
        InstrumentView titled(20, 160, 230, 90, nullptr);
        titled.paintBorder();
        globalConfig.GroupTitleMode.setValue(GroupTitleModeTemp);
    });
}

TEST_F(PicturesTest, NumericLoudnessRunningStoppedAndOver)
{
    LoudnessTestGroup loudness;
    // EBU's default scale counts LU from the -23 LUFS target: the outputs
    // deliver -21.4, -23 and -22.9 LUFS as +1.6, 0 and +0.1 LU.
    useShippedScale(loudness.group.get());
    loudness.feed();
    loudness.set(LoudnessInstrument::MomentaryOutput, 1.6f);
    loudness.set(LoudnessInstrument::ShortOutput, 0.0f);
    loudness.set(LoudnessInstrument::IntegratedOutput, 0.1f);
    loudness.set(LoudnessInstrument::TruePeakMaxOutput, -0.5f);
    loudness.set(LoudnessInstrument::MomentaryMaxOutput, 120.0f);
    LoudnessNumericInstrument numeric(loudness.group.get());
    // Every bargraph is enabled before the scene; the stopped view turns five off.
    for (BarAttribute *bar : numeric.getBarConfig()->getBarAttributes())
        bar->BargraphEnabled.setValue(true);
    expectScene("loudnessnumeric", [&] {
        // All seven lines running; below, two lines of a stopped measurement.
        LoudnessNumericView running(10, 30, 252, 150, &numeric);
        running.paintStaticBackground();
        running.paintDynamic();
        loudness.group->m_loudnessRunning = false;
        for (int i : {0, 3, 4, 5, 6})
            numeric.getBarConfig()->barAttributeAt(i)->BargraphEnabled.setValue(false);
        LoudnessNumericView stopped(10, 200, 252, 60, &numeric);
        stopped.paintStaticBackground();
        stopped.paintDynamic();
        // Restored inside the scene because the scene may run once per rotation, and each run must
        // start with all seven lines running.
        for (BarAttribute *bar : numeric.getBarConfig()->getBarAttributes())
            bar->BargraphEnabled.setValue(true);
        loudness.group->m_loudnessRunning = true;
    });
}

// On EBU's default scale, -18 to +9 LU from the -23 LUFS target: momentary
// -18 LUFS (+5 LU), short-term at the target, integrated -35 LUFS (-12 LU).
TEST_F(PicturesTest, LoudnessSumBarsAroundTheTarget)
{
    LoudnessTestGroup loudness;
    useShippedScale(loudness.group.get());
    loudness.feed();
    loudness.set(LoudnessInstrument::MomentaryOutput, 5.0f);
    loudness.set(LoudnessInstrument::ShortOutput, 0.0f);
    loudness.set(LoudnessInstrument::IntegratedOutput, -12.0f);
    LoudnessSumInstrument vertical(loudness.group.get());
    // Shares the group with vertical but has numbers off and bar 0 disabled, so the right view
    // shows two bars.
    LoudnessSumInstrument withoutNumbers(loudness.group.get());
    withoutNumbers.NumericOn.setValue(false);
    withoutNumbers.getBarConfig()->barAttributeAt(0)->BargraphEnabled.setValue(false);
    expectScene("loudnesssum", [&] {
        LoudnessSumView upright(10, 20, 120, 240, &vertical);
        LoudnessSumView two(140, 20, 120, 240, &withoutNumbers);
        // Each view is painted through every layer, from static background to fast, in the order
        // the views build up a frame.
        for (LoudnessSumView *view : {&upright, &two}) {
            view->paintStaticBackground();
            view->paintStaticForeground();
            view->paintUpdate();
            view->paintDynamic();
            view->paintFast();
        }
    });
}

// Lying bars: the scale above them, the labels and lamps at their right end.
// Every frame stays 8 pixels inside the square: a frame corner that would
// leave the screen is not drawn, and the screen's edges lie elsewhere in the
// portrait rotations.
TEST_F(PicturesTest, HorizontalLoudnessSumAlikeInEveryRotation)
{
    LoudnessTestGroup loudness;
    useShippedScale(loudness.group.get());
    loudness.feed();
    loudness.set(LoudnessInstrument::MomentaryOutput, 5.0f);
    loudness.set(LoudnessInstrument::ShortOutput, 0.0f);
    loudness.set(LoudnessInstrument::IntegratedOutput, -12.0f);
    // Same readings as the upright test, with horizontal bars; the views span x 10 to 262 and y 20
    // to 260, at least 10 pixels inside the square.
    LoudnessSumInstrument lying(loudness.group.get());
    lying.BarOrientation.setValue(BarOrientationHorizontal);
    LoudnessSumInstrument twoBars(loudness.group.get());
    twoBars.BarOrientation.setValue(BarOrientationHorizontal);
    twoBars.NumericOn.setValue(false);
    // Numbers off and bar 0 disabled leave two lying bars in the lower view.
    twoBars.getBarConfig()->barAttributeAt(0)->BargraphEnabled.setValue(false);
    expectScene("loudnesssum-horizontal", [&] {
        LoudnessSumView three(10, 20, 252, 130, &lying);
        LoudnessSumView two(10, 170, 252, 90, &twoBars);
        for (LoudnessSumView *view : {&three, &two}) {
            view->paintStaticBackground();
            view->paintStaticForeground();
            view->paintUpdate();
            view->paintDynamic();
            view->paintFast();
        }
    });
}

namespace {

// Three range instruments of one group: a bar from 0 LU, a segmented magic
// eye around 0 LU, and the relative magic eye with its mark and value box.
struct LraScene
{
    const char *name;
    // 0 for upright, 1 for lying bars, cast to BarOrientation for every instrument.
    int orientation;
    // x, y, width and height for each of the three instruments, in the order of the instruments
    // array.
    int rects[3][4];
};

} // namespace

TEST_F(PicturesTest, LoudnessRangeInEveryMode)
{
    LoudnessTestGroup loudness;
    // The relative eye reads the integrated loudness on EBU's default scale:
    // at the target, 0 LU.
    useShippedScale(loudness.group.get());
    LraGroup lra(loudness);
    // A range of 5 LU, with integrated loudness at 0 both in the range group and in the loudness
    // output the relative eye reads.
    lra.range->m_range = 5.0f;
    lra.integrated->m_db = 0.0f;
    loudness.set(LoudnessInstrument::IntegratedOutput, 0.0f);
    LraInstrument eye(loudness.group.get());
    eye.Mode.setValue(LraModeMagicEyeAbsolute);
    eye.ColorAssignment.setValue(LraColorAssignmentIndividual);
    eye.BarDesign.setValue(BarDesignSegment);
    LraInstrument relative(loudness.group.get());
    relative.Mode.setValue(LraModeMagicEyeRelativeNumeric);
    relative.ColorAssignment.setValue(LraColorAssignmentSwap);
    LraInstrument *instruments[] = {lra.instrument.get(), &eye, &relative};
    const LraScene scenes[] = {
        {"lra-vertical", 0, {{10, 20, 70, 240}, {97, 20, 70, 240}, {184, 20, 78, 240}}},
        {"lra-horizontal", 1, {{10, 20, 250, 70}, {10, 110, 250, 60}, {10, 190, 250, 70}}},
    };
    // Orientation is set and setupDsp rerun on all three instruments before the scene is drawn;
    // setupDsp's printout is discarded.
    for (const LraScene &scene : scenes) {
        for (LraInstrument *instrument : instruments) {
            instrument->BarOrientation.setValue(BarOrientation(scene.orientation));
            testing::internal::CaptureStdout();
            instrument->setupDsp();
            testing::internal::GetCapturedStdout();
        }
        expectScene(scene.name, [&] {
            // View i draws instruments[i] in the scene's rectangle i.
            for (int i = 0; i < 3; ++i) {
                const int *r = scene.rects[i];
                LraView view(r[0], r[1], r[2], r[3], instruments[i]);
                view.paintStaticBackground();
                view.paintUpdate();
                view.paintDynamic();
                view.paintFast();
            }
        });
    }
}

namespace {

// Fake time in microseconds, returned by pictureClock once it is installed with
// setMicrosecondClock.
int64_t pictureNow = 0;
int64_t pictureClock()
{
    return pictureNow;
}

// Paints every layer in turn; used by the SPL, monitoring and dialnorm tests.
void paintAll(InstrumentView &view)
{
    view.paintStaticBackground();
    view.paintStaticForeground();
    view.paintUpdate();
    view.paintDynamic();
    view.paintFast();
}

} // namespace

TEST_F(PicturesTest, SplSumUprightAndAcross)
{
    LoudnessTestGroup loudness;
    // The SPL type is set before useShippedScale, so the shipped name is derived from the SPL
    // type's scale.
    loudness.group->setLoudnessType(createLoudnessType("SPL", loudness.group.get()));
    useShippedScale(loudness.group.get());
    SplSumInstrument upright(loudness.group.get());
    SplSumInstrument across(loudness.group.get());
    across.BarOrientation.setValue(BarOrientationHorizontal);
    // Looked up after the rename, so this is the shipped SPL scale.
    const MeterScale *scale = findMeterScale(loudness.group->getLoudnessType()->ScaleName.getValue());
    for (SplSumInstrument *sum : {&upright, &across}) {
        testing::internal::CaptureStdout();
        sum->setupDsp();
        testing::internal::GetCapturedStdout();
        auto *output = new SetLoudnessOutput;
        // -21 dBFS: 78 dB SPL on the shipped scale.
        output->m_bar = int(int64_t(dspFullScale) * (1000 - scale->dbToPosition(-21.0f, 1000)) / 1000);
        output->m_word = dbToDspWord(-21.0f);
        sum->addSplOutputData(output);
    }
    expectScene("splsum", [&] {
        SplSumView first(10, 20, 110, 240, &upright);
        SplSumView second(130, 20, 132, 120, &across);
        paintAll(first);
        paintAll(second);
    });
}

TEST_F(PicturesTest, MonitoringMutedAndDimmedWithTheLevelOff)
{
    LoudnessTestGroup loudness;
    useShippedScale(loudness.group.get());
    MonitoringInstrument upright(loudness.group.get());
    MonitoringInstrument across(loudness.group.get());
    across.BarOrientation.setValue(BarOrientationHorizontal);
    // Upright is muted at -30; the lying meter is dimmed with its level at minus infinity.
    upright.m_level = -30.0f;
    upright.m_mute = true;
    across.m_level = -std::numeric_limits<float>::infinity();
    across.m_dim = true;
    expectScene("monitoring", [&] {
        MonitoringView first(10, 20, 100, 240, &upright);
        MonitoringView second(125, 20, 135, 100, &across);
        paintAll(first);
        paintAll(second);
    });
}

TEST_F(PicturesTest, DialnormRunningAtMinus23)
{
    LargeFont largeFont;
    // The clock starts at 1 000 000 000 µs and is installed before the instrument exists, so
    // onStart reads fake time.
    pictureNow = 1000000000;
    setMicrosecondClock(pictureClock);
    LoudnessTestGroup loudness;
    useShippedScale(loudness.group.get());
    DialnormInstrument dialnorm(loudness.group.get());
    auto *leq = new SetLoudnessOutput;
    // A -23 dB word as the Leq output, passed as the third argument to setLeqDialnorm.
    leq->m_word = dbToDspWord(-23.0f);
    dialnorm.setLeqDialnorm(nullptr, 0, leq);
    // A one-hour measurement, set before onStart.
    dialnorm.Hour.value = 1;
    dialnorm.Minute.value = 0;
    dialnorm.Second.value = 0;
    dialnorm.onStart();
    // The clock moves 61 s past the start, so the running dialnorm is drawn 61 s into its hour.
    pictureNow += 61 * 1000000;
    expectScene("dialnorm", [&] {
        DialnormView view(10, 10, 252, 250, &dialnorm);
        paintAll(view);
    });
    // Removes the fake clock so later tests read real time.
    setMicrosecondClock(nullptr);
}
