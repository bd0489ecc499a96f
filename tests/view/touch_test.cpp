/*
 * Drives the touch-gesture code through a simulated FT5x06 controller on the board's I2C bus, with
 * a fake clock and a TestHost standing in for the application's widgets. Each poll reads the next
 * scripted report and posts Qt events to the host's focus target, the Recorder. The Recorder
 * stores each event type as an index above QEvent::User, and tests compare those indices and
 * positions. TouchTest sets up the clock, board, host, gesture state and screen rotation 2 before
 * creating the driver, and undoes them in reverse. Other tests call readTouchData directly to
 * check the double-tap and long-press markers, the threshold edges and the de-spike filter.
 */
#include "support/hardwarefixture.h"

#include "hardware/edt_ft5x06.h"
#include "hardware/hardware.h"
#include "hardware/i2cbus.h"
#include "hardware/touchgestures.h"
#include "platform/simboard/simft5x06.h"
#include "platform/simboard/simi2cbus.h"
#include "view/linuxfbdev.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>

#include <memory>
#include <vector>

namespace {

struct Posted
{
    int type;
    int x;
    int y;
    bool button;
};

// Receives the posted touch events in place of the focus widget.
class Recorder : public QObject
{
public:
    bool event(QEvent *e) override
    {
        // The type is stored as its offset from QEvent::User, which is the index eventType was
        // given.
        auto *m = static_cast<QMouseEvent *>(e);
        m_events.push_back({int(e->type()) - QEvent::User, int(m->localPos().x()), int(m->localPos().y()),
                            m->button() == Qt::LeftButton});
        return true;
    }
    std::vector<Posted> m_events;
};

class TestHost : public TouchEventHost
{
public:
    // With m_focus false there is no target.
    QObject *focusTarget() override { return m_focus ? &m_recorder : nullptr; }
    int eventType(int index) const override { return QEvent::User + index; }
    bool hasCalibration() const override { return true; }
    QPoint calibrate(const QPoint &raw) const override { return raw; }
    // The button area is the square x < 100, y < 100, where a touch moves rather than slides.
    bool isInButtonArea(int x, int y) const override { return x < 100 && y < 100; }
    Recorder m_recorder;
    bool m_focus = true;
};

class TouchTest : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        // Static because QCoreApplication keeps references to argc and argv for its whole life.
        static int argc = 1;
        static char name[] = "test";
        static char *argv[] = {name, nullptr};
        // The test's own application object, so that no later test finds
        // one (which would change how the program ends).
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QCoreApplication>(argc, argv);
        // Deadline timers read m_now, in microseconds, so tests move time forward by adding to it.
        DeadlineTimer::setClock([this] { return m_now; });
        openBoard(0);
        TouchEventHost::install(&m_host);
        resetTouchGestures();
        holdArmed = false;
        // The slide indices expected below are those for rotation 2.
        screenRotation = 2;
        newTouchController();
    }
    void TearDown() override
    {
        TouchEventHost::install(nullptr);
        DeadlineTimer::setClock(nullptr);
        HardwareFixture::TearDown();
        m_app.reset();
    }
    // A new driver on the open bus, as the start-up creates it.
    void newTouchController()
    {
        // Creating the driver prints, and captureStdout keeps that out of the log.
        captureStdout([] {
            Hardware::instance().setTouchController(
                std::make_unique<edt_ft5x06>());
        });
    }
    edt_ft5x06 *driver() { return Hardware::instance().touchController(); }
    SimFt5x06 &controller() { return *board().deviceAs<SimI2cBus>("/dev/i2c-0")->slaveAs<SimFt5x06>(0x38); }
    // Runs one poll per 20 ms frame over the script; the posted events.
    std::vector<Posted> run(const std::string &script, int polls, std::string *out = nullptr)
    {
        // Script lines are numbered reports; a range such as "2-3 contact ..." repeats one report
        // over several polls.
        EXPECT_TRUE(controller().setScript(script));
        const std::string text = captureStdout([&] {
            for (int i = 0; i < polls; ++i) {
                pollTouchGestures();
                m_now += 20000;
            }
        });
        if (out)
            *out = text;
        // Events posted during the polls are only delivered here. The recorder keeps every event
        // since its last clear, so tests that run twice clear it first.
        QCoreApplication::sendPostedEvents();
        return m_host.m_recorder.m_events;
    }

    std::unique_ptr<QCoreApplication> m_app;
    int64_t m_now = 1000000000;
    TestHost m_host;
};

bool operator==(const Posted &a, const Posted &b)
{
    return a.type == b.type && a.x == b.x && a.y == b.y && a.button == b.button;
}

void PrintTo(const Posted &p, std::ostream *os)
{
    *os << "{" << p.type << ", " << p.x << ", " << p.y << ", " << p.button << "}";
}

TEST_F(TouchTest, TapOutsideTheButtonsPressesAndReleases)
{
    const auto events = run("1 down 300 200\n2-3 contact 310 205\n4 up 310 205\n", 5);
    // Index 2 is posted at the put-down with the button, and index 0 at the lift without it, at
    // the last contact's position.
    EXPECT_EQ(events, (std::vector<Posted>{{2, 300, 200, true}, {0, 310, 205, false}}));
    EXPECT_FALSE(touchPressed);
}

TEST_F(TouchTest, WithoutAFocusWidgetATouchLeavesNoTrace)
{
    m_host.m_focus = false;
    const auto events = run("1 down 300 200\n2-3 contact 310 205\n", 3);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(touchPressed);
}

TEST_F(TouchTest, SlidesFollowTheRotation)
{
    auto events = run("1 down 300 200\n2 contact 450 200\n3 up 450 200\n", 4);
    // A 150-unit move right posts index 3 at rotation 2, and index 5 once the screen is turned to
    // rotation 1.
    EXPECT_EQ(events, (std::vector<Posted>{{2, 300, 200, true}, {3, 450, 200, true}}));

    m_host.m_recorder.m_events.clear();
    screenRotation = 1;
    events = run("1 down 300 200\n2 contact 450 200\n3 up 450 200\n", 4);
    EXPECT_EQ(events.back(), (Posted{5, 450, 200, true}));
}

TEST_F(TouchTest, AButtonTouchMovesAndNeverSlides)
{
    // (50, 50) lies in the button area, and the jump to 300 stays a move.
    const auto events = run("1 down 50 50\n2 contact 60 50\n3 contact 300 50\n4 contact 70 50\n5 up 70 50\n", 6);
    // From the fourth report on, the de-spike filter reports the position of
    // two reports before.
    EXPECT_EQ(events, (std::vector<Posted>{{2, 50, 50, true}, {1, 60, 50, true}, {1, 60, 50, true},
                                           {0, 60, 50, false}}));
}

TEST_F(TouchTest, DoubleTapPostsItsEventAndARelease)
{
    const auto events = run("1 down 300 200\n2 up 300 200\n4 down 300 200\n5 up 300 200\n", 6);
    // Five events: the fourth is the double tap's index 7, followed by a release.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[3], (Posted{7, 300, 200, true}));
    EXPECT_EQ(events[4], (Posted{0, 300, 200, false}));
}

TEST_F(TouchTest, LongPressAfterFiveSeconds)
{
    // 20 ms a poll: the hold window ends during the contact reports.
    const auto events = run("1 down 300 200\n2-260 contact 300 200\n261 up 300 200\n", 262);
    EXPECT_EQ(events, (std::vector<Posted>{{2, 300, 200, true}, {8, 300, 200, true}, {0, 300, 200, false},
                                           {0, 300, 200, false}}));
}

TEST_F(TouchTest, WithTouchOffOnlyTheLongPressPosts)
{
    m_settings.m_touch = false;
    const auto events = run("1 down 300 200\n2-260 contact 300 200\n261 up 300 200\n", 262);
    // With touch off, the press and the first release are not posted; only the long press and its
    // release are.
    EXPECT_EQ(events, (std::vector<Posted>{{8, 300, 200, true}, {0, 300, 200, false}}));
}

TEST_F(TouchTest, SpecialAreaTapAndTwoFingerLongPress)
{
    // (600, 300) gets index 9 between the press and the release.
    auto events = run("1 down 600 300\n2 up 600 300\n", 3);
    EXPECT_EQ(events, (std::vector<Posted>{{2, 600, 300, true}, {9, 600, 300, true}, {0, 600, 300, false}}));

    m_host.m_recorder.m_events.clear();
    std::string out;
    events = run("1 down 300 200 2\n2-261 contact 300 200 2\n", 262, &out);
    // No long-press event; the lift (the idle report after the script) releases.
    EXPECT_EQ(events, (std::vector<Posted>{{2, 300, 200, true}, {0, 300, 200, false}}));
    // The two-finger hold is printed, not posted.
    EXPECT_NE(out.find("long cklick \n"), std::string::npos);
}

TEST_F(TouchTest, CalibrationButtonsAreOneSecondTouches)
{
    touchCalibrateButton();
    touchFinishButton();
    QCoreApplication::sendPostedEvents();
    // Each button gives a press and a release, and each button waits 1000 ms, as recorded in
    // m_waited.
    EXPECT_EQ(m_host.m_recorder.m_events, (std::vector<Posted>{{2, 139, 244, true}, {0, 139, 244, false},
                                                                {2, 109, 574, true}, {0, 109, 574, false}}));
    EXPECT_EQ(m_waited, (std::vector<int>{1000, 1000}));
}

TEST_F(TouchTest, ChecksumErrorsAreCountedAndSkipped)
{
    // With this knob set, the read fails with -1 and prints how many reads have failed so far.
    knob("touch.fail.checksum", "1");
    TouchReport report;
    const std::string out = captureStdout([&] { EXPECT_EQ(driver()->readTouchData(&report), -1); });
    EXPECT_EQ(out, "1 / 1 touch reads contained errors\n");
}

TEST_F(TouchTest, DoubleTapMarkerOnlyWithin300Ms)
{
    ASSERT_TRUE(controller().setScript("1 down 10 10\n2 up 10 10\n3 down 10 10\n4 up 10 10\n5 down 10 10\n"));
    TouchReport r;
    driver()->readTouchData(&r);
    EXPECT_EQ(r.marker, 0);
    driver()->readTouchData(&r);
    // The second put-down comes 200 ms after the first, within 300 ms, so it carries the
    // double-tap marker, 100.
    m_now += 200000;
    driver()->readTouchData(&r);
    EXPECT_EQ(r.marker, 100);
    driver()->readTouchData(&r);
    // The third put-down comes 400 ms after the second and gets no marker.
    m_now += 400000;
    driver()->readTouchData(&r);
    EXPECT_EQ(r.marker, 0);
}

TEST_F(TouchTest, HeldTouchIsMarkedOnceAfterFiveSeconds)
{
    ASSERT_TRUE(controller().setScript("1 down 10 10\n2-9 contact 10 10\n"));
    TouchReport r;
    std::vector<int> markers;
    for (int i = 0; i < 5; ++i) {
        driver()->readTouchData(&r);
        markers.push_back(r.marker);
        // Reads come at 0, 10 and 5000 ms. The 5000 ms read carries 200, later reads carry 0, and
        // holdArmed is cleared after the mark.
        m_now += i == 1 ? 4990000 : 10000; // the third report comes at 5000 ms
    }
    EXPECT_EQ(markers, (std::vector<int>{0, 0, 200, 0, 0}));
    EXPECT_FALSE(holdArmed);
}

// Each gesture threshold just inside and just outside its edge, on the
// clock the gestures use: a second put-down less than 300 ms after the first
// marks a double tap, a contact 5 s after the put-down a long press, and a
// contact more than 100 units from the put-down is a slide.
TEST_F(TouchTest, EachThresholdActsJustInsideItsEdgeAndNotJustOutside)
{
    struct TimedCase
    {
        const char *script;
        int afterMs; // from the put-down to the last report
        int marker;  // of the last report
    };
    const TimedCase timed[] = {
        {"1 down 300 200\n2 up 300 200\n3 down 300 200\n", 299, TouchMarkerDoubleTap},
        {"1 down 300 200\n2 up 300 200\n3 down 300 200\n", 300, TouchMarkerNone},
        {"1 down 300 200\n2 contact 300 200\n3 contact 300 200\n", 4999, TouchMarkerNone},
        {"1 down 300 200\n2 contact 300 200\n3 contact 300 200\n", 5000, TouchMarkerLongPress},
    };
    for (const TimedCase &c : timed) {
        // Each case gets a new driver and a disarmed hold, so no state carries over from one case
        // to the next.
        newTouchController();
        holdArmed = false;
        ASSERT_TRUE(controller().setScript(c.script));
        TouchReport r;
        ASSERT_EQ(driver()->readTouchData(&r), 0);
        ASSERT_EQ(driver()->readTouchData(&r), 0);
        // The first two reads fall at the put-down time; only the third is delayed by afterMs.
        m_now += int64_t(c.afterMs) * 1000;
        ASSERT_EQ(driver()->readTouchData(&r), 0);
        EXPECT_EQ(r.marker, c.marker) << c.script << c.afterMs << " ms";
        // Cases are ten seconds apart, so the next put-down falls in none of this case's windows.
        m_now += 10000000;
    }

    struct SlideCase
    {
        int dx;
        int dy;
        int posted; // after the press: a slide's type, or 0 (the tap's release)
    };
    // At rotation 2, a move of exactly 100 is still a tap, so the release (0) is posted. Moves of
    // 101 right, left, down and up post 3, 4, 6 and 5.
    const SlideCase slides[] = {{100, 0, 0},  {101, 0, 3},  {-100, 0, 0}, {-101, 0, 4},
                                {0, 100, 0},  {0, 101, 6},  {0, -100, 0}, {0, -101, 5}};
    for (const SlideCase &c : slides) {
        newTouchController();
        // Gesture state is reset too, because run polls through it.
        resetTouchGestures();
        m_host.m_recorder.m_events.clear();
        const int x = 300 + c.dx;
        const int y = 200 + c.dy;
        const std::string to = std::to_string(x) + " " + std::to_string(y) + "\n";
        const auto events = run("1 down 300 200\n2 contact " + to + "3 up " + to, 4);
        EXPECT_EQ(events, (std::vector<Posted>{{2, 300, 200, true}, {c.posted, x, y, c.posted != 0}}))
            << "moved " << c.dx << ", " << c.dy;
    }
}

TEST_F(TouchTest, DespikeReplacesTheMiddleOfASpike)
{
    struct Case { int x[4]; int reported; bool spike; };
    // In the first case, the 300 between 100s leaves the fourth read at 100. In the second, 100,
    // 90, 300, 80 make it report 200.
    const Case cases[] = {{{100, 100, 300, 100}, 100, false}, {{100, 90, 300, 80}, 200, true}};
    for (const Case &c : cases) {
        std::string script = "1 down " + std::to_string(c.x[0]) + " 50\n";
        for (int i = 1; i < 4; ++i)
            script += std::to_string(i + 1) + " contact " + std::to_string(c.x[i]) + " 50\n";
        newTouchController();
        ASSERT_TRUE(controller().setScript(script));
        TouchReport r;
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(driver()->readTouchData(&r), 0);
        // r holds the fourth read.
        EXPECT_EQ(r.x, c.reported);
    }
}

} // namespace
