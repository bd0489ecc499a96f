/*
 * Tests the moving-coil needle meter view against a stereo AudioGroup whose two PPM balance
 * outputs are NeedleOutput objects that the test writes words into. SetUp makes a temporary
 * application folder once per process, changes the working folder to its bin directory, loads the
 * meter scales and builds the instrument. TearDown restores the folder and uninstalls the query
 * and factory hooks. The tests build MovingCoilFrame, MovingCoilDisplay and MovingCoilView
 * directly and run frames (update, dynamic and frame-buffer passes). They check geometry, needle
 * angles, memory, restore rectangles, layouts and read-outs, and compare pictures in every screen
 * rotation with reference images.
 */
#include "tests/instrumentview/viewfixture.h"

#include "application/initalldefines.h"
#include "config/channelmode/channelmodesingle.h"
#include "config/channelmode/channelmodestereo.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "config/meterscale.h"
#include "config/meterscalemanager.h"
#include "dsp/outputdata.h"
#include "instrument/instrumentviewfactory.h"
#include "instrument/movingcoilinstrument.h"
#include "instrumentview/instrumentviews.h"
#include "instrumentview/movingcoildisplay.h"
#include "instrumentview/movingcoilframe.h"
#include "instrumentview/movingcoillamp.h"
#include "instrumentview/movingcoilneedle.h"
#include "instrumentview/movingcoilview.h"
#include "support/referenceimage.h"
#include "support/testdials.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"
#include "view/widgethost.h"
#include "view/widgetpointer.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The largest positive 24-bit signed word, 2^23 - 1. The tests use it as the top of the scale, so
// fullScale / 2 is mid-scale and 0 is the bottom.
const int fullScale = 8388607;

// Output data whose words the test sets, as the processors would deliver
// them. Like every output-data object it belongs to the processor
// controller, which deletes it.
class NeedleOutput : public OutputData
{
public:
    // Both accessors return the same word, so whichever one the instrument reads, it sees the
    // value from setWords.
    int getData() override { return m_word; }
    int getDataNum() override { return m_word; }
    int m_word = 0;
};

// The device's application folder as the program finds it from its working
// folder: the shipped scale files and the tests' dial pictures.
class AppFolder
{
public:
    AppFolder()
    {
        // Only the .ska files are copied, from the source tree's device scale folder into scale;
        // the dial pictures are written to icons.
        QDir root(m_dir.path());
        root.mkpath("bin");
        root.mkpath("scale");
        const QDir shipped(QStringLiteral(TEST_SOURCE_DIR "/device/app/scale"));
        for (const QString &name : shipped.entryList({"*.ska"}, QDir::Files))
            QFile::copy(shipped.filePath(name), root.filePath("scale/" + name));
        writeTestDials(root.filePath("icons"));
    }

    QString binPath() const { return m_dir.filePath("bin"); }

private:
    // QTemporaryDir removes the folder when it is destroyed; appFolder keeps it in a
    // function-local static, so that happens at program exit.
    QTemporaryDir m_dir;
};

// A stereo group's needle meter on the British PPM scale, its two PPM
// outputs fed by the test; scales and dials from the application folder.
class MovingCoilViewTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        initAllDefines();
        // The previous working folder is kept so that TearDown and the picture test can return to
        // it.
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(appFolder().binPath());
        // Scales are loaded after the change of folder, so they come from the copied scale files.
        loadScales();
        globalConfig.GroupTitleMode.setValue(GroupTitleModeTemp);
        globalConfig.UnitsEnabled.setValue(true);
        // Group queries are answered by the shared answers object until TearDown uninstalls it.
        InstrumentGroupQueries::install(&instrumentGroupAnswers);
        m_group = std::make_unique<AudioGroup>();
        m_group->DomainIndices = {0, 1};
        m_group->UserChannelLabels = QStringList{"L", "R"};
        m_group->setChannelMode(&m_stereo);
        m_meter = std::make_unique<MovingCoilInstrument>(m_group.get());
        // Two outputs are registered, left then right; setWords writes index 0 for the left and
        // index 1 for the right.
        for (NeedleOutput *&output : m_outputs) {
            output = new NeedleOutput;
            m_meter->addPpmBalOutputData(output);
        }
        ASSERT_TRUE(m_meter->isStereo());
        // The angle and tick checks below assume the British2a scale.
        ASSERT_EQ(m_meter->getPpmBarConfig()->Scale.getValue(), "British2a");
    }

    void TearDown() override
    {
        // The meter is released before the group it was built on.
        m_meter.reset();
        m_group.reset();
        InstrumentGroupQueries::install(nullptr);
        InstrumentViewFactory::install(nullptr);
        QDir::setCurrent(m_previousFolder);
        ViewFixture::TearDown();
    }

    static AppFolder &appFolder()
    {
        // Made on first use and kept for the whole run, so the folder and its copies are set up
        // once for all tests.
        static AppFolder folder;
        return folder;
    }

    static void loadScales()
    {
        // The loader's prints are captured and the captured string is dropped.
        testing::internal::CaptureStdout();
        meterScaleManagerInstance.loadScales();
        testing::internal::GetCapturedStdout();
    }

    void setWords(int left, int right)
    {
        m_outputs[0]->m_word = left;
        m_outputs[1]->m_word = right;
    }

    // One frame of the view as the frame loop runs it: the update pass while
    // its counters run, the dynamic pass and the frame-buffer pass.
    static void frame(Widget &view)
    {
        view.paintUpdateRecursive();
        view.paintDynamicRecursive();
        view.paintDynamicFramebufferRecursive();
    }

    // The frame loop's page flip, for tests that run several frames.
    static void usePage(int page)
    {
        // The index and the buffer pointer are changed together so that they name the same page.
        drawPageIndex = page;
        drawBuffer = screenPages[page];
    }

    ChannelModeStereo m_stereo;
    ChannelModeSingle m_single;
    // Zero until SetUp fills both entries.
    NeedleOutput *m_outputs[2] = {};
    std::unique_ptr<AudioGroup> m_group;
    std::unique_ptr<MovingCoilInstrument> m_meter;
    QString m_previousFolder;
};

TEST_F(MovingCoilViewTest, FrameCentresTheDialAndTakesItsMarginsFromTheWidth)
{
    struct Case
    {
        int width;
        int height;
        int pictureWidth;
        int pictureHeight;
    };
    // The dial is 1000 x 630: a tall box centres it vertically, a wide box
    // horizontally.
    const Case cases[] = {{200, 300, 200, 126}, {400, 126, 200, 126}, {300, 189, 300, 189}};
    // For 200x300 the width limits: 200 * 630 / 1000 = 126 high, offset (300 - 126) / 2 = 87
    // vertically. For 400x126 the height limits: 200 wide, offset 100 horizontally. 300x189 fits
    // exactly, with no offset.
    for (const Case &c : cases) {
        MovingCoilFrame frame(m_meter.get(), 10, 20, c.width, c.height, nullptr);
        EXPECT_EQ(frame.m_pictureWidth, c.pictureWidth) << c.width << "x" << c.height;
        EXPECT_EQ(frame.m_pictureHeight, c.pictureHeight) << c.width << "x" << c.height;
        EXPECT_EQ(frame.m_pictureXOffset, (c.width - c.pictureWidth) / 2);
        EXPECT_EQ(frame.m_pictureYOffset, (c.height - c.pictureHeight) / 2);
        // Margins are 8.7% of the picture width, truncated: 200 gives 17 and 300 gives 26. The
        // inner area is the picture less a margin on each side, e.g. 166 x 92.
        const int margin = c.pictureWidth * 87 / 1000;
        EXPECT_EQ(frame.m_leftMargin, margin);
        EXPECT_EQ(frame.m_topMargin, margin);
        EXPECT_EQ(frame.m_innerWidth, c.pictureWidth - 2 * margin);
        EXPECT_EQ(frame.m_innerHeight, c.pictureHeight - 2 * margin);

        MovingCoilDisplay display(&frame, m_meter.get());
        EXPECT_EQ(display.m_x0, 10 + frame.m_pictureXOffset + margin);
        EXPECT_EQ(display.m_y0, 20 + frame.m_pictureYOffset + margin);
        EXPECT_EQ(display.m_width, frame.m_innerWidth);
        // The pivot offset and the needle gap scale with the inner width in thousandths: an inner
        // width of 166 gives k = 0.166, a pivot offset of 16.6 and a gap of 3.32.
        const float k = float(frame.m_innerWidth) / 1000.0f;
        EXPECT_FLOAT_EQ(display.m_pivotOffset, 100.0f * k);
        EXPECT_FLOAT_EQ(display.m_needleGap, 20.0f * k);
        EXPECT_GE(display.m_penWidth, 2.7f);
        EXPECT_LE(display.m_penWidth, 5.7f);
        // The display is detached without deletion before both stack objects go out of scope.
        frame.removeAndNotDeleteChild(&display);
    }
}

TEST_F(MovingCoilViewTest, NeedleAngleFollowsTheScaleAndStopsAtItsEnds)
{
    MovingCoilView view(10, 10, 300, 200, m_meter.get());
    // The first update pass, which frame runs, makes the needles that are read next.
    frame(view);
    ASSERT_EQ(view.m_needles.size(), 2u);
    // Index 1 is the red needle, number 0, in the dual L/R layout (see the layout cases).
    MovingCoilNeedle *red = view.m_needles[1];
    ASSERT_EQ(red->m_needleNumber, 0);
    MovingCoilDisplay *display = view.m_displays.front();

    struct Case
    {
        int word;
        float degrees;
    };
    // Words map from -45 degrees at 0 to +45 at fullScale, with mid-scale straight up; 2 *
    // fullScale and -fullScale are held at the ends.
    const Case cases[] = {{0, -45.0f},        {fullScale, 45.0f}, {fullScale / 2, 0.0f},
                          {2 * fullScale, 45.0f}, {-fullScale, -45.0f}};
    for (const Case &c : cases) {
        EXPECT_NEAR(red->angleOf(MovingCoilNeedle::positionOfWord(c.word)), c.degrees, 0.001f)
            << c.word;
    }

    // A level's needle stands on the level's tick: the word of a mark's
    // position turns the needle to the mark's angle.
    const MeterScale *scale = display->m_scale;
    ASSERT_EQ(scale->getName(), "British2a");
    for (const ScaleSegment &segment : scale->getSegments()) {
        // A mark's per-mille position is turned into a word: position 500 gives about fullScale /
        // 2.
        const int word = int(segment.position / 1000.0f * float(fullScale));
        EXPECT_NEAR(red->angleOf(MovingCoilNeedle::positionOfWord(word)),
                    display->angleOfPosition(segment.position), 0.01f)
            << segment.label;
    }

    // The tip lies on the needle's circle around the pivot below the dial.
    setWords(fullScale, 0);
    frame(view);
    // At fullScale the needle leans 45 degrees to the right. Its tip lies length * sin 45 to the
    // right of the pivot and length * cos 45 above it, where length is the inner height less the
    // gap.
    const float length = float(display->m_frame->m_innerHeight) - display->m_needleGap;
    // The pivot is centred horizontally and lies pivotOffset below the display's bottom edge.
    EXPECT_FLOAT_EQ(red->m_pivotX, float(display->m_x0) + float(display->m_width) * 0.5f);
    EXPECT_FLOAT_EQ(red->m_pivotY,
                    float(display->m_y0 + display->m_height) + display->m_pivotOffset);
    EXPECT_NEAR(red->m_tipX - red->m_pivotX, length * std::sin(float(M_PI) / 4.0f), 0.01f);
    EXPECT_NEAR(red->m_pivotY - red->m_tipY, length * std::cos(float(M_PI) / 4.0f), 0.01f);
    // needleTip(0) reports the same tip as needle number 0 holds.
    EXPECT_EQ(display->needleTip(0), QPointF(qreal(red->m_tipX), qreal(red->m_tipY)));
}

TEST_F(MovingCoilViewTest, MemoryHoldsTheHighestPositionSinceTheReset)
{
    MovingCoilView view(10, 10, 300, 200, m_meter.get());
    frame(view);
    MovingCoilNeedle *red = view.m_needles[1];
    // Half, then a quarter of the scale: without memory the needle drops back to the left of the
    // pivot.
    setWords(fullScale / 2, 0);
    frame(view);
    setWords(fullScale / 4, 0);
    frame(view);
    EXPECT_LT(red->m_tipX, red->m_pivotX) << "without memory the needle follows the value";
    // With memory on, the needle shows the highest position reached, the earlier half-scale word.
    m_meter->onMemoryPressed();
    frame(view);
    // Half the scale stands straight up.
    EXPECT_NEAR(red->m_tipX, red->m_pivotX, 0.01f) << "held at the highest position";
    setWords(fullScale, 0);
    frame(view);
    EXPECT_GT(red->m_tipX, red->m_pivotX) << "and follows it upwards";
    // After a reset the next value is the maximum.
    setWords(fullScale / 4, 0);
    // resetMemory runs before the next frame, so the quarter-scale word becomes the new maximum.
    view.resetMemory();
    frame(view);
    EXPECT_LT(red->m_tipX, red->m_pivotX);
    // Releases the memory key pressed above.
    m_meter->onMemoryReleased();
}

TEST_F(MovingCoilViewTest, SecondNeedleWidensWhereTheTipsMeet)
{
    MovingCoilView view(10, 10, 300, 200, m_meter.get());
    frame(view);
    MovingCoilNeedle *green = view.m_needles[0];
    MovingCoilNeedle *red = view.m_needles[1];
    // Green draws into tip slot 1 and red into slot 0.
    ASSERT_EQ(green->m_slot, 1);
    ASSERT_EQ(red->m_slot, 0);
    const float pen = view.m_displays.front()->m_penWidth;
    // Equal words put both tips together, and the slot-1 needle is drawn 2 pixels wider than the
    // pen.
    setWords(fullScale / 2, fullScale / 2);
    frame(view);
    EXPECT_FLOAT_EQ(green->strokeWidth(), pen + 2.0f);
    EXPECT_FLOAT_EQ(red->strokeWidth(), pen);
    // A fiftieth of the scale apart, 167772 in words, the tips no longer meet and green goes back
    // to the plain pen.
    setWords(fullScale / 2, fullScale / 2 + fullScale / 50);
    frame(view);
    EXPECT_FLOAT_EQ(green->strokeWidth(), pen);
}

TEST_F(MovingCoilViewTest, EachPageGetsTheDialBackWhereItsNeedleWasDrawn)
{
    // Rotation 1 and three pages: each page gets a frame with both needles at a fifth of the
    // scale.
    setRotation(1);
    MovingCoilView view(10, 10, 252, 160, m_meter.get());
    setWords(fullScale / 5, fullScale / 5);
    for (int page = 0; page < 3; ++page) {
        usePage(page);
        clearPage();
        frame(view);
    }
    // The same view with the needles elsewhere, drawn afresh, is what page 0
    // must show after the restore.
    setWords(fullScale * 4 / 5, fullScale * 4 / 5);
    usePage(0);
    frame(view);
    const QImage moved = logicalImage(10, 10, 252, 160);

    // A fresh view drawn on the cleared page 1 is the reference. Page 0, after the move, must
    // match it pixel for pixel, so the old needles must have been painted over with the dial.
    MovingCoilView fresh(10, 10, 252, 160, m_meter.get());
    usePage(1);
    clearPage();
    frame(fresh);
    EXPECT_TRUE(logicalImage(10, 10, 252, 160) == moved);
    // Back to page 0 for the tests that follow.
    usePage(0);
}

TEST_F(MovingCoilViewTest, RestoreRectanglesAreClampedOrSkippedAndTheListEmptied)
{
    MovingCoilFrame frame(m_meter.get(), 0, 0, 200, 126, nullptr);
    frame.finishBackgroundImage(); // nothing to finish before a picture exists
    QPainter *painter = frame.startBackgroundImage();
    painter->fillRect(0, 0, 200, 126, Qt::blue);
    frame.finishBackgroundImage();
    // Clears the page to 0, so any pixel that no restore touches reads 0.
    clearPage(0);
    frame.addRestoreBackgroundRect(-20, -20, 3, 3);     // over the top-left corner
    frame.addRestoreBackgroundRect(400, 200, 460, 260); // beyond the picture
    frame.addRestoreBackgroundRect(5, 5, 5, 5);         // a point
    // Drawing the frame copies the listed rectangles back from the blue picture. The corner one is
    // cut to the picture, the far one is skipped, and the point is widened so that it reaches 8
    // but not 9.
    frame.paintDynamic();
    const uint16_t blue = toRgb565(QColor(Qt::blue));
    EXPECT_EQ(pixel(0, 0), blue);
    EXPECT_EQ(pixel(6, 6), blue);
    EXPECT_EQ(pixel(8, 8), blue); // the point grown by 4 on every side
    EXPECT_EQ(pixel(9, 9), 0);
    EXPECT_EQ(pixel(430, 230), 0);
    // The page-0 list is emptied after the copy, so the same rectangles are not restored again.
    EXPECT_TRUE(frame.m_restoreLists[0].empty());
}

TEST_F(MovingCoilViewTest, TooSmallViewDrawsNoNeedleAndRestoresNothing)
{
    // 170 x 100 is too small, yet paintUpdate still makes needles. Their dynamic passes are called
    // directly to check that they leave nothing to restore.
    MovingCoilView view(10, 10, 170, 100, m_meter.get());
    ASSERT_TRUE(view.isTooSmall());
    clearPage(0);
    view.paintUpdate();
    ASSERT_FALSE(view.m_needles.empty());
    setWords(fullScale / 2, fullScale / 2);
    for (MovingCoilNeedle *needle : view.m_needles) {
        needle->paintDynamic();
        needle->paintDynamicFramebuffer();
    }
    for (MovingCoilFrame *face : view.m_frames) {
        // Frames may be null for slots the layout does not use.
        if (face) {
            EXPECT_TRUE(face->m_restoreLists[0].empty());
        }
    }
}

// A host whose action control bar lies over the lower part of the screen.
class ControlbarHost : public WidgetHost
{
public:
    // Installs itself as the widget host for its lifetime and uninstalls itself on destruction;
    // the bar starts at y = 150 and spans 480 pixels.
    ControlbarHost() : m_bar(0, 150, 480, 122, nullptr) { install(this); }
    ~ControlbarHost() override { install(nullptr); }
    void removeEventsOfSender(Widget *) override {}
    bool isMenuMode() const override { return false; }
    void repaint(Widget *) override {}
    // The interface method is const but returns a non-const pointer, hence the const_cast.
    Widget *actionControlbar() const override { return const_cast<Widget *>(&m_bar); }
    bool page(Page *) const override { return false; }
    void resetClipRect() override {}
    void setClipRect(int, int, int, int) override {}
    void fillRect(int, int, int, int, int) override {}

    Widget m_bar;
};

TEST_F(MovingCoilViewTest, NeedlesEndTwoPixelsAboveTheControlBar)
{
    ControlbarHost host;
    MovingCoilView view(10, 10, 300, 200, m_meter.get());
    setWords(fullScale / 2, 0); // the red needle stands straight up
    clearPage(0);
    frame(view);
    const MovingCoilDisplay *display = view.m_displays.front();
    // The display must reach past the bar's top at 150 and start above 140, so that the sampled
    // rows lie inside it.
    ASSERT_GT(display->m_y0 + display->m_height, 150);
    ASSERT_LT(display->m_y0, 140);
    // One column left of the pivot, within the upright red needle's stroke.
    const int x = int(view.m_needles[1]->m_pivotX) - 1;
    const uint16_t red = toRgb565(QColor(192, 24, 24));
    // Red reaches row 147 and stops there: rows 148 and 149, the two above the bar, stay free.
    EXPECT_EQ(pixel(x, 140), red);
    EXPECT_EQ(pixel(x, 147), red);
    EXPECT_NE(pixel(x, 148), red);
    EXPECT_NE(pixel(x, 149), red);
    // Without the bar the needle reaches down to the display's edge.
    host.m_bar.setVisible(false);
    clearPage(0);
    frame(view);
    EXPECT_EQ(pixel(x, 149), red);
}

struct LayoutCase
{
    const char *name;
    bool stereo;
    MovingCoilArrangement arrangement;
    MovingCoilType type;
    // Needle numbers, tip slots and colours in creation order.
    std::vector<int> numbers;
    std::vector<int> tipSlots;
    std::vector<QRgb> colors;
    // Per display: lamp A's label ("" none) and lamp B's.
    std::vector<std::pair<QString, QString>> lamps;
};

// Needle colours as the layouts are expected to produce them, compared as QRgb.
const QRgb red = qRgb(192, 24, 24);
const QRgb green = qRgb(0, 192, 0);
const QRgb white = qRgb(240, 240, 240);
const QRgb yellow = qRgb(240, 240, 0);

TEST_F(MovingCoilViewTest, LayoutsMakeTheirFacesNeedlesAndLampsOnce)
{
    // In dual+M/S vertical, the M and S needles both use slot 0 on their own face. The stereo
    // horizontal layouts give each needle its own face and their lamps are on opposite sides.
    const LayoutCase cases[] = {
        {"single", false, MovingCoilArrangementDual, MovingCoilTypeLR, {0}, {0}, {white},
         {{"C", ""}}},
        {"dual L/R", true, MovingCoilArrangementDual, MovingCoilTypeLR, {1, 0}, {1, 0},
         {green, red}, {{"L", "R"}}},
        {"dual M/S", true, MovingCoilArrangementDual, MovingCoilTypeMS, {1, 0}, {1, 0},
         {yellow, white}, {{"M", "S"}}},
        {"dual+M/S vertical", true, MovingCoilArrangementDualPlusMsVertical, MovingCoilTypeLR,
         {1, 0, 2, 3}, {1, 0, 0, 0}, {green, red, white, yellow}, {{"L", "R"}, {"M", "S"}}},
        {"stereo horizontal L/R", true, MovingCoilArrangementStereoHorizontal, MovingCoilTypeLR,
         {0, 1}, {0, 0}, {red, green}, {{"L", ""}, {"", "R"}}},
        {"stereo horizontal M/S", true, MovingCoilArrangementStereoHorizontal, MovingCoilTypeMS,
         {0, 1}, {0, 0}, {white, yellow}, {{"M", ""}, {"", "S"}}},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The static_cast gives both branches of the conditional a common pointer type.
        m_group->setChannelMode(c.stereo ? static_cast<ChannelMode *>(&m_stereo) : &m_single);
        m_group->UserChannelLabels = c.stereo ? QStringList{"L", "R"} : QStringList{"C"};
        // A fresh instrument for each case, built on the group's new mode and labels.
        m_meter = std::make_unique<MovingCoilInstrument>(m_group.get());
        m_meter->MovingCoilArrangement.setValue(c.arrangement);
        m_meter->MovingCoilType.setValue(c.type);
        MovingCoilView view(10, 10, 300, 250, m_meter.get());
        view.resetMemory(); // nothing made yet: nothing to reset
        // Three update passes; the counts below must equal those of a single pass, so repeated
        // updates make no second set of widgets.
        for (int pass = 0; pass < 3; ++pass)
            view.paintUpdate();
        ASSERT_EQ(view.m_needles.size(), c.numbers.size());
        ASSERT_EQ(view.m_displays.size(), c.lamps.size());
        for (size_t i = 0; i < c.numbers.size(); ++i) {
            EXPECT_EQ(view.m_needles[i]->m_needleNumber, c.numbers[i]) << i;
            EXPECT_EQ(view.m_needles[i]->m_slot, c.tipSlots[i]) << i;
            EXPECT_EQ(view.m_needles[i]->m_color.rgb(), c.colors[i]) << i;
        }
        for (size_t i = 0; i < c.lamps.size(); ++i) {
            const MovingCoilDisplay *display = view.m_displays[i];
            EXPECT_EQ(display->m_lampA != nullptr, !c.lamps[i].first.isEmpty()) << i;
            EXPECT_EQ(display->m_lampB != nullptr, !c.lamps[i].second.isEmpty()) << i;
            // Lamp labels come from the instrument by needle index, counted from the display's
            // base: lamp A at base and lamp B at base + 1.
            const int base = display->m_needleIndexBase;
            if (display->m_lampA) {
                EXPECT_EQ(m_meter->getNeedleLabel(base), c.lamps[i].first) << i;
            }
            if (display->m_lampB) {
                EXPECT_EQ(m_meter->getNeedleLabel(base + 1), c.lamps[i].second) << i;
            }
        }
        // The instrument's views are removed before the stack view leaves scope and the next case
        // replaces the instrument.
        m_meter->removeViews();
    }
}

TEST_F(MovingCoilViewTest, HalvesOfAnOddWidthAndTheTypeKeyRecolours)
{
    m_meter->MovingCoilArrangement.setValue(MovingCoilArrangementStereoHorizontal);
    // 301 wide: each half gets 150 and the right frame starts at 10 + 150 = 160, so the odd column
    // is left unused.
    MovingCoilView view(10, 10, 301, 200, m_meter.get());
    view.paintUpdate();
    MovingCoilFrame *left = view.m_frames[MovingCoilView::LeftFrame];
    MovingCoilFrame *right = view.m_frames[MovingCoilView::RightFrame];
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->m_width, 150);
    EXPECT_EQ(right->m_width, 150);
    EXPECT_EQ(right->m_x0, 160);
    EXPECT_EQ(view.m_displays.front()->m_needleIndexBase, 0);

    // Switching the type recolours the same two needles to white and yellow and moves the label
    // base from 0 to 2.
    m_meter->onTypeSwitch();
    view.paintUpdate();
    EXPECT_EQ(view.m_needles.size(), 2u) << "the type changes colours, not widgets";
    EXPECT_EQ(view.m_needles[0]->m_color.rgb(), white);
    EXPECT_EQ(view.m_needles[1]->m_color.rgb(), yellow);
    EXPECT_EQ(view.m_displays.front()->m_needleIndexBase, 2);

    // A changed arrangement (which a rebuild normally brings) makes the new
    // layout's faces rather than addressing faces that do not exist.
    m_meter->MovingCoilArrangement.setValue(MovingCoilArrangementStereoVertical);
    view.paintUpdate();
    EXPECT_EQ(view.m_frames[MovingCoilView::LeftFrame], nullptr);
    EXPECT_NE(view.m_frames[MovingCoilView::BottomFrame], nullptr);
    EXPECT_EQ(view.m_needles.size(), 2u);
}

TEST_F(MovingCoilViewTest, ReadoutsShowUnitsOnBritishScalesAndTheirMemory)
{
    MovingCoilView view(10, 10, 300, 200, m_meter.get());
    view.paintUpdate();
    MovingCoilLamp *lamp = view.m_displays.front()->m_lampA;
    ASSERT_NE(lamp, nullptr);
    // On a British scale with read-outs on, readoutText appends the unit unless the text is a
    // single space or UnitsEnabled is off.
    EXPECT_TRUE(lamp->m_british);
    EXPECT_TRUE(lamp->m_numeric);
    EXPECT_EQ(lamp->readoutText("4.0"), "4.0 dB");
    EXPECT_EQ(lamp->readoutText(" "), " ") << "no value, no unit";
    globalConfig.UnitsEnabled.setValue(false);
    EXPECT_EQ(lamp->readoutText("4.0"), "4.0");
    globalConfig.UnitsEnabled.setValue(true);

    // The lamp's memory keeps the text of the highest value drawn: 5.0 at half-scale stays when
    // 2.0 at an eighth follows, until resetMemory.
    lamp->draw(false, "5.0", fullScale / 2, false);
    lamp->draw(false, "2.0", fullScale / 8, false);
    EXPECT_STREQ(lamp->m_memory.getMemoryDisplayValue(), "5.0");
    view.resetMemory();
    lamp->draw(false, "2.0", fullScale / 8, false);
    EXPECT_STREQ(lamp->m_memory.getMemoryDisplayValue(), "2.0");

    // Without read-outs the box is not painted into the dial.
    m_meter->NumericEnabled.setValue(false);
    MovingCoilView plain(10, 10, 300, 200, m_meter.get());
    plain.paintUpdate();
    EXPECT_FALSE(plain.m_displays.front()->m_lampA->m_numeric);
}

TEST_F(MovingCoilViewTest, FactoryMakesTheViewAndDeletingTheInstrumentRemovesItFirst)
{
    // The instrument makes its view through the installed factory; TearDown uninstalls the
    // factory.
    InstrumentViewFactory::install(&instrumentViews);
    Widget *made = m_meter->createView(10, 10, 300, 200);
    auto *view = dynamic_cast<MovingCoilView *>(made);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(m_meter->getView(), made);
    frame(*view);
    // A WidgetPointer turns false once its widget is deleted, which lets the test see the view and
    // a needle go.
    WidgetPointer alive(made);
    WidgetPointer needle(view->m_needles.front());
    // The Reset Memory key reaches the view it made.
    view->m_needles.front()->m_maximum = 0.5f;
    m_meter->onResetMemory();
    EXPECT_EQ(view->m_needles.front()->m_maximum, -999.0f);
    // Destroying the instrument must delete the view and its needles.
    m_meter.reset();
    EXPECT_FALSE(alive);
    EXPECT_FALSE(needle);
}

// The needles are antialiased lines drawn straight onto the turned page,
// where the rasteriser's coverage may differ by a step or two of RGB565 at a
// few edge pixels; everything else must agree exactly.
bool nearlyEqual(const QImage &a, const QImage &b)
{
    // Images of different sizes never match.
    if (a.size() != b.size())
        return false;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (p == q)
                continue;
            ++differing;
            // Any channel more than 24 apart fails at once; otherwise at most 399 pixels may
            // differ within that margin.
            if (std::abs(qRed(p) - qRed(q)) > 24 || std::abs(qGreen(p) - qGreen(q)) > 24
                || std::abs(qBlue(p) - qBlue(q)) > 24)
                return false;
        }
    }
    return differing < 400;
}

// Pictures of a scene in every rotation; the rotations must agree.
struct PictureCase
{
    const char *name;
    MovingCoilMode mode;
    MovingCoilArrangement arrangement;
    int left;
    int right;
};

TEST_F(MovingCoilViewTest, PicturesInEveryRotation)
{
    const PictureCase cases[] = {
        {"movingcoil_dual", MovingCoilModePpm, MovingCoilArrangementDual, fullScale * 3 / 10,
         fullScale * 7 / 10},
        {"movingcoil_vu_stereo", MovingCoilModeVu, MovingCoilArrangementStereoVertical,
         fullScale / 2, fullScale * 9 / 10},
        {"movingcoil_dualms", MovingCoilModePpm, MovingCoilArrangementDualPlusMsHorizontal,
         fullScale / 2, fullScale / 2},
    };
    for (const PictureCase &c : cases) {
        SCOPED_TRACE(c.name);
        m_meter->MovingCoilMode.setValue(c.mode);
        m_meter->validateSettings();
        m_meter->MovingCoilArrangement.setValue(c.arrangement);
        setWords(c.left, c.right);
        QImage first;
        // Rotation 0 is the base for rotations 1 to 3, and only it is compared with the stored
        // image.
        for (int rotation = 0; rotation < 4; ++rotation) {
            setRotation(rotation);
            clearPage(ConfigManager::getSM502SchemeColor(1));
            testing::internal::CaptureStdout();
            {
                // The view is scoped, so it is destroyed inside the capture and before the page is
                // read.
                MovingCoilView view(10, 10, 252, 252, m_meter.get());
                frame(view);
            }
            testing::internal::GetCapturedStdout();
            // 272 x 272 covers the view at 10,10 plus a 10-pixel border of background.
            const QImage image = logicalImage(0, 0, 272, 272);
            if (rotation == 0)
                first = image;
            else
                EXPECT_TRUE(nearlyEqual(image, first)) << "differs in rotation " << rotation;
        }
        // A differing picture lands beside the test, not in the app folder.
        QDir::setCurrent(m_previousFolder);
        EXPECT_TRUE(matchesReference(first, reference(c.name)));
        // Back into the bin folder for the next case.
        QDir::setCurrent(appFolder().binPath());
    }
}

} // namespace
