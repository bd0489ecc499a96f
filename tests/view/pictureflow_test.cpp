/*
 * Tests PictureFlow and its PictureFlowState, from the fixed-point sine table and surface
 * preparation up to complete frames compared with reference images. The fixture replaces the
 * microsecond clock with s_now so that drag speeds come out exactly, and it builds a fresh widget
 * for each test. Every input reaches the widget synchronously through QCoreApplication::sendEvent,
 * with no event loop: resizes, mouse and key presses, and animation ticks sent as QTimerEvents
 * that carry the widget's own timer id. The assertions read the state's fields directly:
 * fixed-point positions in 16.16, angles of 1024 per turn and depths in 1024ths.
 */
#include "guiapplication.h"
#include "support/referenceimage.h"
#include "support/screenfixture.h"

#include "utility/microseconds.h"
#include "view/linuxfbdev.h"
#include "view/pictureflow.h"
#include "view/pictureflowstate.h"
#include "view/sm502instructionemulation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include <vector>

namespace {

// True only when the process's application object is a QApplication, which a widget needs;
// otherwise SetUp skips the test.
bool ensureWidgetApplication()
{
    ensureGuiApplication();
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

// What the widget signalled.
struct Signals
{
    // Records every activated index in order and counts each inputReceived signal.
    explicit Signals(PictureFlow *flow)
    {
        QObject::connect(flow, &PictureFlow::itemActivated, [this](int index) { activated.push_back(index); });
        QObject::connect(flow, &PictureFlow::inputReceived, [this] { ++inputs; });
    }
    std::vector<int> activated;
    int inputs = 0;
};

// The fake clock in microseconds. SetUp sets it to one second, and drag tests advance it by hand
// between moves.
int64_t s_now = 0;
int64_t testClock()
{
    return s_now;
}

// A picture that shows its orientation: a coloured field with a white bar
// along its top and a light square in its lower left corner.
QImage slidePicture(QColor color)
{
    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(color);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 64, 10, Qt::white);
    painter.fillRect(4, 40, 20, 20, color.lighter(170));
    return picture;
}

const QColor slideColors[] = {QColor(200, 40, 40), QColor(40, 160, 40), QColor(40, 80, 220),
                              QColor(220, 180, 30), QColor(160, 40, 200), QColor(30, 180, 190),
                              QColor(230, 110, 20)};

class PictureFlowTest : public ScreenFixture
{
protected:
    // The clock is replaced before the widget is built, so the widget only ever reads the fake
    // time. The skip comes before the widget is created.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (!ensureWidgetApplication())
            GTEST_SKIP() << "the application object of this process is no QApplication; run this test alone";
        setMicrosecondClock(testClock);
        s_now = 1000000;
        m_flow = std::make_unique<PictureFlow>();
    }

    // The widget goes first, while the fake clock is still installed; the base fixture is torn
    // down last.
    void TearDown() override
    {
        m_flow.reset();
        setMicrosecondClock(nullptr);
        ScreenFixture::TearDown();
    }

    // The widget at a size, with its resize handled as on the screen.
    void resize(int width, int height)
    {
        // The event is built with the old size before resizing. Qt defers the resize event of a
        // widget that was never shown, so this one is sent by hand.
        QResizeEvent event(QSize(width, height), m_flow->size());
        m_flow->setAttribute(Qt::WA_DontShowOnScreen);
        m_flow->resize(width, height);
        QCoreApplication::sendEvent(m_flow.get(), &event);
    }

    // Slides get the seven colours in turn, i % 7. The current slide is set after the pictures.
    void fill(int count, int current)
    {
        m_flow->setSlideCount(count);
        for (int i = 0; i < count; ++i)
            m_flow->setPicture(i, slidePicture(slideColors[i % 7]));
        m_flow->setCurrentSlide(current);
    }

    PictureFlowState &state() { return m_flow->state(); }

    // One tick of the animation timer, as Qt delivers it.
    void tick()
    {
        // An ASSERT in a helper only leaves the helper, so a test calling tick on an idle timer
        // fails but keeps running.
        ASSERT_TRUE(state().m_tickTimer.isActive());
        QTimerEvent event(state().m_tickTimer.timerId());
        QCoreApplication::sendEvent(m_flow.get(), &event);
    }

    // Returns the number of ticks until m_direction becomes 0, capped at limit so an animation
    // that never settles still ends the loop.
    int ticksUntilStill(int limit = 200)
    {
        int ticks = 0;
        while (state().m_direction != 0 && ticks < limit) {
            tick();
            ++ticks;
        }
        return ticks;
    }

    void mouse(QEvent::Type type, int x)
    {
        // A press or release names the left button; a move names none. The held buttons stay left
        // until the release. The y coordinate is always 100.
        QMouseEvent event(type, QPointF(x, 100), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_flow.get(), &event);
    }

    // The event starts out accepted, and QWidget's default handler ignores a key, so false means
    // the widget left the key to its parent.
    bool key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, code, modifiers);
        QCoreApplication::sendEvent(m_flow.get(), &event);
        return event.isAccepted();
    }

    // Reads the frame as 16-bit words, which holds for the RGB16 frame, and is true only if every
    // pixel is 0.
    bool frameIsBlack()
    {
        const QImage &frame = state().m_frameImage;
        for (int y = 0; y < frame.height(); ++y) {
            const auto *line = reinterpret_cast<const uint16_t *>(frame.constScanLine(y));
            for (int x = 0; x < frame.width(); ++x) {
                if (line[x] != 0)
                    return false;
            }
        }
        return true;
    }

    // The rendered frame copied into the page being drawn of the simulated
    // frame buffer, read back from the board's file.
    QImage shownOnScreen()
    {
        // The frame is copied to the origin of the screen surface with a pitch of bytesPerLine / 2
        // pixels, then page 0 is read back.
        connectScreen("");
        const QImage &frame = state().m_frameImage;
        copyRgb565(screenSurface(), Rect{0, 0, frame.width(), frame.height()},
                   reinterpret_cast<const uint16_t *>(frame.constBits()), frame.bytesPerLine() / 2, Point{0, 0});
        return pageImage(0);
    }

    static std::string reference(const std::string &name)
    {
        return std::string(TEST_SOURCE_DIR) + "/tests/view/reference/" + name + ".png";
    }

    std::unique_ptr<PictureFlow> m_flow;
};

} // namespace

// Angles wrap with a period of 1024: 1029 gives the entry for 5, and -1 gives the entry for 1023.
// The final loop checks that no angle in one turn yields 0.
TEST(PictureFlowSine, TableEntriesAndWrapping)
{
    struct Case
    {
        int angle;
        int value;
    } const cases[] = {{0, 3}, {227, 1008}, {256, 1023}, {512, -4}, {768, -1024}, {1024 + 5, 34}, {-1, -4}};
    for (const Case &c : cases)
        EXPECT_EQ(PictureFlowState::sine(c.angle), c.value) << "angle " << c.angle;
    // Equals sine(256), the quarter-turn entry.
    EXPECT_EQ(PictureFlowState::cosine(0), 1023);
    for (int a = 0; a < 1024; ++a)
        ASSERT_NE(PictureFlowState::sine(a), 0) << "angle " << a;
}

TEST(PictureFlowSurface, ColumnsBecomeRowsAboveAFadingMirror)
{
    QImage picture(4, 6, QImage::Format_ARGB32);
    picture.fill(QColor(0, 0, 0));
    picture.setPixel(1, 0, qRgb(255, 255, 255));
    picture.setPixel(2, 5, qRgb(200, 100, 50));
    // A 4 x 6 picture becomes a 12 x 4 surface: two columns per picture row (picture and mirror)
    // and one row per picture column.
    const QImage surface = PictureFlowState::prepareSurface(picture, 4, 6);
    ASSERT_EQ(surface.format(), QImage::Format_RGB16);
    ASSERT_EQ(surface.size(), QSize(12, 4)) << "2 x height columns, one row per slide column";
    auto at = [&](int column, int row) { return reinterpret_cast<const uint16_t *>(surface.constScanLine(row))[column]; };
    // Picture row y lies in column 6 / 3 + y; columns before it stay 0.
    EXPECT_EQ(at(2, 1), 0xFFFF);
    EXPECT_EQ(at(0, 1), 0);
    EXPECT_EQ(at(7, 2), Rgb565::fromRgb(200, 100, 50).value());
    // The mirror starts at column 6 + 2 with the bottom row: t = 4, y = 0:
    // (4 x (255 x 200 / 256)) / 4 x 3 / 5 and so on, opaque.
    EXPECT_EQ(at(8, 2), Rgb565::fromRgb(119, 59, 29).value());
    // Its last column (y = 3, picture row 2) is faded to a quarter.
    EXPECT_EQ(at(11, 2), 0);
    // A zero slide width yields a null surface.
    EXPECT_TRUE(PictureFlowState::prepareSurface(picture, 0, 6).isNull());
}

TEST(PictureFlowSurface, DarkeningKeepsTheChannelsApart)
{
    // Halving each channel of white: red 31 becomes 15, green 63 becomes 31 and blue 31 becomes
    // 15, giving 0x7800 | 0x03E0 | 0x000F = 0x7BEF.
    EXPECT_EQ(PictureFlowState::darken(0xFFFF, 128), uint16_t(0x7BEF));
    EXPECT_EQ(PictureFlowState::darken(0xF800, 0), 0);
    EXPECT_EQ(PictureFlowState::darken(0x07E0, 0), 0);
    // A factor of 255 leaves a full blue channel unchanged.
    EXPECT_EQ(PictureFlowState::darken(0x001F, 255), 0x001F);
}

// With the default 200-wide slide: the side distance is 200 x 1024 = 204800, the drag per slide is
// 480 / 3 = 160, and the side depth adds 100 x sine(227) = 100 x 1008 to 200 x 256.
TEST_F(PictureFlowTest, GeometryFollowsTheWidgetAndTheSlideSize)
{
    resize(480, 272);
    EXPECT_EQ(state().m_frameImage.size(), QSize(480, 272));
    EXPECT_EQ(state().m_clickSlop, 32);
    EXPECT_EQ(state().m_dragPerSlide, 160);
    EXPECT_EQ(state().m_sideDistance, 204800);
    EXPECT_EQ(state().m_sideDepth, 100 * 1008 + 200 * 256);
    EXPECT_EQ(state().m_sideGap, 40);
    ASSERT_EQ(state().m_columnSlopes.size(), 480u);
    // The slopes change sign between the two middle columns and grow toward the edges.
    EXPECT_EQ(state().m_columnSlopes[239], -1);
    EXPECT_EQ(state().m_columnSlopes[240], 1);
    EXPECT_EQ(state().m_columnSlopes[0], -901);
    EXPECT_EQ(state().m_columnSlopes[479], 901);

    // A 5-wide widget gets six slopes, symmetric about 0 in steps of 256. An empty widget gets
    // none and a drag distance of 0.
    resize(5, 3);
    EXPECT_EQ(state().m_columnSlopes, (std::vector<int>{-640, -384, -128, 128, 384, 640}));
    resize(0, 0);
    EXPECT_TRUE(state().m_columnSlopes.empty());
    EXPECT_EQ(state().m_dragPerSlide, 0);

    m_flow->setSlideSize(QSize(100, 80));
    EXPECT_EQ(m_flow->slideSize(), QSize(100, 80));
    // Halving the slide width halves the side distance, and the depth uses 50 and 100 in place of
    // 100 and 200.
    EXPECT_EQ(state().m_sideDistance, 102400);
    EXPECT_EQ(state().m_sideDepth, 50 * 1008 + 100 * 256);
    m_flow->setZoomFactor(0);
    EXPECT_EQ(m_flow->zoomFactor(), 100) << "a zoom below 1 is ignored";
    m_flow->setZoomFactor(150);
    EXPECT_EQ(m_flow->zoomFactor(), 150);
}

// The position is the slide index in 16.16 fixed point. The i-th side slide lies 204800 + i x
// 40960 from the middle, turned by 227 (left) or -227 (right) at depth 152000.
TEST_F(PictureFlowTest, SlidesAreLaidOutAroundTheCurrentSlide)
{
    resize(480, 272);
    fill(10, 5);
    EXPECT_EQ(m_flow->currentSlide(), 5);
    EXPECT_EQ(state().m_animPosition, 5 * 65536);
    EXPECT_EQ(state().m_middlePose, (SlidePose{5, 0, 0, 0}));
    for (int i = 0; i < 3; ++i) {
        const int distance = 204800 + i * 40 * 1024;
        EXPECT_EQ(state().m_leftPoses[size_t(i)], (SlidePose{4 - i, 227, -distance, 152000})) << i;
        EXPECT_EQ(state().m_rightPoses[size_t(i)], (SlidePose{6 + i, -227, distance, 152000})) << i;
    }
    // setCurrentSlide clamps into 0 to count - 1, and gives -1 when there are no slides.
    m_flow->setCurrentSlide(99);
    EXPECT_EQ(m_flow->currentSlide(), 9);
    m_flow->setCurrentSlide(-4);
    EXPECT_EQ(m_flow->currentSlide(), 0);
    m_flow->clear();
    m_flow->setCurrentSlide(3);
    EXPECT_EQ(m_flow->currentSlide(), -1) << "no slides";
}

// Each act is a captureless lambda converted to a function pointer. A second step in the running
// direction moves the target one slide further, clamped to the list. A target equal to the current
// slide leaves the direction at 0 and the timer idle.
TEST_F(PictureFlowTest, NavigationSetsTheTargetAndStartsTheAnimation)
{
    resize(480, 272);
    struct Case
    {
        const char *what;
        int count;
        int current;
        void (*act)(PictureFlow &);
        int target;
        int direction;
    } const cases[] = {
        {"next", 5, 2, [](PictureFlow &f) { f.showNext(); }, 3, 1},
        {"next at the last", 5, 4, [](PictureFlow &f) { f.showNext(); }, 4, 0},
        {"next while moving right", 5, 2, [](PictureFlow &f) { f.showNext(); f.showNext(); }, 4, 1},
        {"next while moving right, at most the last", 5, 3, [](PictureFlow &f) { f.showNext(); f.showNext(); }, 4, 1},
        {"previous", 5, 2, [](PictureFlow &f) { f.showPrevious(); }, 1, -1},
        {"previous at the first", 5, 0, [](PictureFlow &f) { f.showPrevious(); }, 0, 0},
        {"previous while moving left", 5, 3, [](PictureFlow &f) { f.showPrevious(); f.showPrevious(); }, 1, -1},
        {"previous while moving left, at least 0", 5, 1, [](PictureFlow &f) { f.showPrevious(); f.showPrevious(); }, 0, -1},
        {"slide beyond the last", 5, 0, [](PictureFlow &f) { f.showSlide(99); }, 4, 1},
        {"slide below the first", 5, 3, [](PictureFlow &f) { f.showSlide(-7); }, 0, -1},
        {"slide in the middle", 5, 3, [](PictureFlow &f) { f.showSlide(3); }, 3, 0},
        {"next without slides", 0, 0, [](PictureFlow &f) { f.showNext(); }, -1, 0},
        {"previous without slides", 0, 0, [](PictureFlow &f) { f.showPrevious(); }, -1, 0},
        {"slide without slides", 0, 0, [](PictureFlow &f) { f.showSlide(2); }, -1, 0},
    };
    for (const Case &c : cases) {
        fill(c.count, c.current);
        c.act(*m_flow);
        EXPECT_EQ(state().m_targetIndex, c.target) << c.what;
        EXPECT_EQ(state().m_direction, c.direction) << c.what;
        EXPECT_EQ(state().m_tickTimer.isActive(), c.direction != 0) << c.what;
        // setCurrentSlide(0) both resets the row and stops the timer for the next case.
        m_flow->setCurrentSlide(0);
        EXPECT_FALSE(state().m_tickTimer.isActive()) << "setting the slide stops the motion: " << c.what;
    }
}

// One slide away, the step is (sine(0) + 1056) x 16 = 16944, and the blend is 16944 >> 8 = 66. 264
// is 16944 >> 6, the progress in 1024ths that scales distance and depth: the middle slide moves by
// -(204800 x 264) >> 10 = -52800.
TEST_F(PictureFlowTest, FirstTickTurnsTheMiddleSlideAwayAndTheNextOneIn)
{
    resize(480, 272);
    fill(7, 0);
    m_flow->showNext();
    tick();
    // One slide away: sine(0) = 3, (3 + 1056) x 16 per tick.
    EXPECT_EQ(state().m_animPosition, 16944);
    EXPECT_EQ(state().m_blend, 16944 >> 8);
    EXPECT_EQ(state().m_middlePose, (SlidePose{0, (227 * 16944) >> 16, -((204800 * 264) >> 10), (152000 * 264) >> 10}));
    EXPECT_EQ(state().m_leftPoses[0], (SlidePose{-1, 227, -(204800 + 40 * 264), 152000}));
    EXPECT_EQ(state().m_rightPoses[1], (SlidePose{2, -227, 204800 + 40 * 1024 - 40 * 264, 152000}));
    // The incoming slide with q = 65536 - 16944 = 48592, q >> 6 = 759; the
    // angle's shift rounds toward minus infinity.
    EXPECT_EQ(state().m_rightPoses[0], (SlidePose{1, -169, (204800 * 759) >> 10, 112664}));

    // Moving left from 1: the same step the other way, the angle rounding down.
    m_flow->setCurrentSlide(1);
    m_flow->showPrevious();
    tick();
    // From slide 1 the position drops to 65536 - 16944 = 48592, but the middle index stays 1 until
    // a whole slide has passed.
    EXPECT_EQ(state().m_animPosition, 65536 - 16944);
    EXPECT_EQ(state().m_middleIndex, 1);
    // Mirrors the 58 of the rightward step: the negative product shifted right rounds down to -59.
    EXPECT_EQ(state().m_middlePose.angle, -59);
    EXPECT_EQ(state().m_middlePose.cx, (204800 * 264) >> 10);
    EXPECT_EQ(state().m_leftPoses[0].angle, (48592 * 227) >> 16);
}

// Two or more slides away, the step uses the peak sine(256) = 1023: (1023 + 1056) x 16 = 33264 per
// tick.
TEST_F(PictureFlowTest, AnimationRunsFastWhileFarAndStopsOnTheTarget)
{
    resize(480, 272);
    fill(7, 0);
    m_flow->showSlide(3);
    tick();
    EXPECT_EQ(state().m_animPosition, (1023 + 1056) * 16) << "full speed two or more slides away";
    // Records each change of middle slide, with the same cap of 200 ticks as ticksUntilStill.
    std::vector<int> middles{state().m_middleIndex};
    while (state().m_direction != 0 && middles.size() < 200) {
        tick();
        if (state().m_middleIndex != middles.back())
            middles.push_back(state().m_middleIndex);
    }
    EXPECT_EQ(middles, (std::vector<int>{0, 1, 2, 3})) << "one slide at a time";
    EXPECT_LT(middles.size(), 200u);
    EXPECT_EQ(m_flow->currentSlide(), 3);
    EXPECT_EQ(state().m_blend, 256);
    EXPECT_FALSE(state().m_tickTimer.isActive());
    EXPECT_EQ(state().m_animPosition, 3 * 65536);
    EXPECT_EQ(state().m_middlePose, (SlidePose{3, 0, 0, 0})) << "laid out again";
    EXPECT_EQ(state().m_leftPoses[2].slideIndex, 0);
}

// The second target lies behind the motion, so the next tick reverses the direction and the row
// settles on slide 1.
TEST_F(PictureFlowTest, ATargetBehindTheMotionTurnsItAround)
{
    resize(480, 272);
    fill(7, 2);
    m_flow->showSlide(5);
    while (state().m_middleIndex < 3)
        tick();
    m_flow->showSlide(1);
    tick();
    EXPECT_EQ(state().m_direction, -1);
    ticksUntilStill();
    EXPECT_EQ(m_flow->currentSlide(), 1);
    EXPECT_EQ(state().m_direction, 0);
}

// A move of exactly the 32-pixel slop still counts as a click, and every press, move and release
// emits inputReceived once. Presses left or right of the middle slide's span step one slide that
// way instead of activating.
TEST_F(PictureFlowTest, ClicksActivateTheMiddleAndStepAtTheSides)
{
    resize(480, 272);
    fill(7, 3);
    Signals seen(m_flow.get());
    // The middle slide spans (480 - 200) / 2 = 140 to 340.
    mouse(QEvent::MouseButtonPress, 240);
    mouse(QEvent::MouseMove, 240 + 32);
    mouse(QEvent::MouseButtonRelease, 240 + 32);
    EXPECT_EQ(seen.activated, std::vector<int>{3}) << "a move within the slop is still a click";
    EXPECT_EQ(seen.inputs, 3);

    mouse(QEvent::MouseButtonPress, 100);
    mouse(QEvent::MouseButtonRelease, 100);
    EXPECT_EQ(state().m_targetIndex, 2) << "left of the middle slide: one slide left";
    EXPECT_EQ(state().m_direction, -1);
    m_flow->setCurrentSlide(3);
    mouse(QEvent::MouseButtonPress, 400);
    mouse(QEvent::MouseButtonRelease, 400);
    EXPECT_EQ(state().m_targetIndex, 4) << "right of it: one slide right";
    EXPECT_EQ(seen.activated.size(), 1u);
}

// The drag accumulator counts 1600 per slide, ten times the 160 pixels of a slide. Each time it
// passes ±1600 the target steps one slide and 1600 is taken back: -1963 + 1600 = -363.
TEST_F(PictureFlowTest, DraggingMovesBySpeedScaledDistance)
{
    resize(480, 272);
    fill(7, 3);
    Signals seen(m_flow.get());
    mouse(QEvent::MouseButtonPress, 300);
    // Beyond the slop of 32 at once, without time passing: speed 10, 33 +
    // 33 x 10 = 363 of 1600 per slide.
    mouse(QEvent::MouseMove, 267);
    EXPECT_FALSE(state().m_clickCandidate);
    EXPECT_EQ(state().m_dragAccumulator, -33 - 330);
    EXPECT_EQ(state().m_direction, 0);
    // 100 pixels in 100 ms: 1000 pixels per second, 20 tenths of the width:
    // speed 20 / 3 + 10 = 16; -363 - 1600 = -1963 is one slide to the right.
    s_now += 100000;
    mouse(QEvent::MouseMove, 167);
    EXPECT_EQ(state().m_targetIndex, 4);
    EXPECT_EQ(state().m_dragAccumulator, -1963 + 1600);
    // A fast drag goes at most at speed 40: 160 pixels in 1 ms.
    s_now += 1000;
    // 160 pixels in 1 ms would be far faster than the cap of 40, and the target still stops at
    // slide 6, the last.
    mouse(QEvent::MouseMove, 7);
    EXPECT_EQ(state().m_targetIndex, 6) << "at most the last slide";
    mouse(QEvent::MouseButtonRelease, 7);
    EXPECT_TRUE(seen.activated.empty()) << "a drag is no click";
}

// On a 2-pixel-wide widget the drag per slide and a tenth of the width are both 0. The drag must
// still end the click without moving the target.
TEST_F(PictureFlowTest, DraggingOnATinyWidgetNeverDividesByZero)
{
    // Two pixels wide: no drag distance per slide and no tenth of the width.
    resize(2, 50);
    fill(3, 1);
    mouse(QEvent::MouseButtonPress, 1);
    s_now += 5000;
    mouse(QEvent::MouseMove, 40);
    EXPECT_FALSE(state().m_clickCandidate);
    EXPECT_EQ(state().m_targetIndex, 1);
    mouse(QEvent::MouseButtonRelease, 40);
}

// Enter and Select activate the current slide. Left and Right step one slide, and with Control
// ten, clamped to the list: 25 + 10 stops at 29.
TEST_F(PictureFlowTest, KeysActivateAndStep)
{
    resize(480, 272);
    fill(30, 15);
    Signals seen(m_flow.get());
    EXPECT_TRUE(key(Qt::Key_Enter));
    EXPECT_TRUE(key(Qt::Key_Select));
    EXPECT_EQ(seen.activated, (std::vector<int>{15, 15}));
    EXPECT_FALSE(key(Qt::Key_Space)) << "other keys are left to the parent";
    EXPECT_TRUE(key(Qt::Key_Left));
    EXPECT_EQ(state().m_targetIndex, 14);
    m_flow->setCurrentSlide(15);
    EXPECT_TRUE(key(Qt::Key_Right, Qt::ControlModifier));
    EXPECT_EQ(state().m_targetIndex, 25);
    m_flow->setCurrentSlide(15);
    EXPECT_TRUE(key(Qt::Key_Left, Qt::ControlModifier));
    EXPECT_EQ(state().m_targetIndex, 5);
    m_flow->setCurrentSlide(25);
    EXPECT_TRUE(key(Qt::Key_Right, Qt::ControlModifier));
    EXPECT_EQ(state().m_targetIndex, 29);
}

// Indices outside 0 to count - 1 leave pictures, surfaces and captions unset. The two renders run
// the caption cross-fade with a neighbour beyond each end of the list.
TEST_F(PictureFlowTest, PicturesAndCaptionsOutsideTheListAreIgnored)
{
    resize(480, 272);
    fill(3, 1);
    m_flow->setPicture(3, slidePicture(Qt::red));
    m_flow->setPicture(-1, slidePicture(Qt::red));
    m_flow->setCaptionText(3, "none");
    m_flow->setCaptionText(-1, "none");
    EXPECT_TRUE(m_flow->pictureAt(3).isNull());
    EXPECT_TRUE(m_flow->pictureAt(-1).isNull());
    EXPECT_EQ(state().surface(3), nullptr);
    EXPECT_EQ(state().surface(-1), nullptr);
    EXPECT_NE(state().surface(0), nullptr);
    // Captions cross-fade during motion, also at the ends of the list.
    m_flow->setCaptionText(0, "first");
    m_flow->setCurrentSlide(0);
    m_flow->showNext();
    tick();
    m_flow->render();
    m_flow->setCurrentSlide(2);
    m_flow->showPrevious();
    tick();
    m_flow->render();
}

// With no slides, render leaves every pixel 0 and navigation never starts the timer.
TEST_F(PictureFlowTest, WithoutSlidesTheFrameStaysBlack)
{
    resize(480, 272);
    m_flow->setSlideCount(0);
    m_flow->render();
    EXPECT_TRUE(frameIsBlack());
    m_flow->showNext();
    EXPECT_FALSE(state().m_tickTimer.isActive());
}

// The band above the slides is a quarter of the free height: (272 - 200) / 4 = 18 rows. The
// caption must put more than 20 white pixels there.
TEST_F(PictureFlowTest, CaptionIsDrawnInTheBandAboveTheSlides)
{
    resize(480, 272);
    fill(3, 1);
    m_flow->setCaptionText(1, "Middle");
    m_flow->render();
    const QImage &frame = state().m_frameImage;
    const int band = (272 - 200) / 4;
    int whiteInBand = 0;
    for (int y = 0; y < band; ++y) {
        for (int x = 0; x < 480; ++x)
            whiteInBand += reinterpret_cast<const uint16_t *>(frame.constScanLine(y))[x] == 0xFFFF;
    }
    EXPECT_GT(whiteInBand, 20);
}

TEST_F(PictureFlowTest, ZeroDivisorsAreSkipped)
{
    // A 3-pixel-high frame and a 2048-pixel-wide slide: the projection of
    // the middle slide's edge divides by D + ys = 3 x 1024 - (2048 x 3) / 2 = 0.
    resize(10, 3);
    m_flow->setSlideSize(QSize(2048, 10));
    fill(1, 0);
    m_flow->render();
    EXPECT_TRUE(frameIsBlack());
}

// Renders every frame of the move, so each sample position is read along the way.
TEST_F(PictureFlowTest, TheLowerSampleStaysInsideTheSurfaceRow)
{
    // A 1 x 3 slide, half zoom, a 6-pixel-high frame: in the one column the
    // slide covers, the upper sample position steps to exactly 0, where the
    // lower one lies one past the end of the surface's only row (which the
    // address sanitizer sees).
    resize(100, 6);
    m_flow->setSlideSize(QSize(1, 3));
    m_flow->setZoomFactor(50);
    fill(3, 0);
    m_flow->render();
    m_flow->showSlide(2);
    for (int i = 0; i < 200 && state().m_direction != 0; ++i) {
        tick();
        m_flow->render();
    }
    EXPECT_EQ(m_flow->currentSlide(), 2);
}

// Each case also blanks picture 2 to take the placeholder path. It then renders every frame from
// slide 0 to 5 and back, each leg capped at 200 ticks.
TEST_F(PictureFlowTest, EveryFrameOfEverySizeStaysInsideTheBuffer)
{
    // Odd, tiny and wide frames, tiny and large slides and zooms, every
    // frame of a few moves: the sanitizers see every read and write.
    struct Case
    {
        int width;
        int height;
        int slideWidth;
        int slideHeight;
        int zoom;
    } const cases[] = {{1, 1, 200, 200, 100}, {2, 2, 1, 1, 100},   {3, 7, 5, 3, 1},
                       {7, 3, 40, 40, 1000},  {480, 272, 200, 200, 100}, {481, 273, 120, 90, 37},
                       {272, 480, 300, 500, 250}, {64, 500, 8, 400, 100}};
    for (const Case &c : cases) {
        resize(c.width, c.height);
        m_flow->setSlideSize(QSize(c.slideWidth, c.slideHeight));
        m_flow->setZoomFactor(c.zoom);
        fill(6, 0);
        m_flow->setPicture(2, QImage());
        m_flow->render();
        m_flow->showSlide(5);
        for (int i = 0; i < 200 && state().m_direction != 0; ++i) {
            tick();
            m_flow->render();
        }
        m_flow->showSlide(0);
        for (int i = 0; i < 200 && state().m_direction != 0; ++i) {
            tick();
            m_flow->render();
        }
        EXPECT_EQ(m_flow->currentSlide(), 0) << c.width << "x" << c.height;
    }
}

// The same frame is checked twice: against the reference image through the simulated screen, and
// as the widget's own paint output via grab.
TEST_F(PictureFlowTest, StillRowOnTheScreen)
{
    resize(480, 272);
    m_flow->setSlideSize(QSize(150, 150));
    fill(7, 3);
    m_flow->render();
    EXPECT_TRUE(matchesReference(shownOnScreen(), reference("pictureflow_still")));
    // The paint event shows the same frame.
    EXPECT_EQ(m_flow->grab().toImage().convertToFormat(QImage::Format_RGB16), state().m_frameImage);
}

// Three ticks after stepping from slide 2, with slide 4 blanked, catch the row mid-motion with the
// placeholder in view.
TEST_F(PictureFlowTest, MovingRowWithAPlaceholderOnTheScreen)
{
    resize(480, 272);
    m_flow->setSlideSize(QSize(150, 150));
    fill(7, 2);
    m_flow->setPicture(4, QImage());
    m_flow->showNext();
    for (int i = 0; i < 3; ++i)
        tick();
    m_flow->render();
    EXPECT_TRUE(matchesReference(shownOnScreen(), reference("pictureflow_moving")));
}
