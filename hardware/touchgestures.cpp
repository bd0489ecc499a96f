/*
 * Turns touch controller reports into posted mouse and gesture events. pollTouchGestures reads one
 * report and passes it to decodeGesture, which follows a single touch from put-down to lift or
 * slide in file-level state and returns what happened. An ended touch goes to dispatchEnded, which
 * picks its events by point count and gesture. Every event goes through post, which finds the
 * installed host's focus widget and registered event type and posts a QMouseEvent; with no host or
 * no focus widget nothing is posted. The decoder state has no lock, while lastTouchX, lastTouchY
 * and touchPressed are atomics for the GUI thread.
 */
#include "hardware/touchgestures.h"

#include "hardware/boarddisplay.h"
#include "hardware/deadlinetimer.h"
#include "hardware/edt_ft5x06.h"
#include "hardware/hardware.h"
#include "hardware/hardwaresettings.h"
#include "utility/functiontrace.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>

#include <cstdio>

std::atomic<int> lastTouchX{0};
std::atomic<int> lastTouchY{0};
std::atomic<bool> touchPressed{false};

namespace {

// Decoder state: one touch at a time, hardware update thread only.
bool touchActive = false;
// Recomputed from each report only when the host has a calibration; otherwise it keeps its last
// value.
bool touchInButtonArea = false;
// Set once a contact is seen inside a button area and kept until the next put-down. Later contacts
// of that touch are then reported as button-area moves, and a long press no longer ends it.
bool touchBlocked = false;
int downX = 0;
int downY = 0;
int touchCount = 0;
int downGesture = 0;

const int SlideDistance = 100;
const int LandscapeRotation = 2;

enum Gesture {
    GestureNone = -1,
    GesturePlain = 0,
    GestureDoubleTap = 5,
    GestureSpecialArea = 6,
    GestureLongPress = 7,
};

struct Area
{
    int left, top, right, bottom;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// A touch put down inside this rectangle, bounds included, starts as the special-area gesture
// unless the controller marked a double tap.
const Area specialArea = {541, 285, 739, 483};

// What an ended touch outside the button areas posts, by point count and
// gesture; `release` adds a release after the event.
struct EndedTouch
{
    int count;
    int gesture;
    int type; // -1: a release only
    bool release;
};

// Searched in order for the first entry matching count and gesture. A combination with no entry,
// such as three points or two points with a slide, posts nothing.
const EndedTouch endedTouches[] = {
    {1, 0, -1, true},
    {1, 1, TouchEventSlide5, false},
    {1, 2, TouchEventSlide6, false},
    {1, 3, TouchEventSlide3, false},
    {1, 4, TouchEventSlide4, false},
    {1, 5, TouchEventDoubleTap, true},
    {1, 6, TouchEventSpecialArea, true},
    {1, 7, TouchEventLongPress, true},
    {2, 0, -1, true},
    {2, 6, TouchEventSpecialArea, true},
};

bool isLift(int event)
{
    return event == TouchLifted || event == TouchNoPoint;
}

QObject *focusTarget()
{
    TouchEventHost *host = TouchEventHost::instance();
    return host ? host->focusTarget() : nullptr;
}

void post(int type, int x, int y, bool withButton)
{
    TouchEventHost *host = TouchEventHost::instance();
    QObject *target = focusTarget();
    if (!target)
        return;
    const Qt::MouseButton button = withButton ? Qt::LeftButton : Qt::NoButton;
    // Posting is thread-safe; the event runs on the GUI thread.
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::Type(host->eventType(type)), QPointF(x, y),
                                                        button, Qt::MouseButtons(button), Qt::NoModifier));
}

// The slide of a contact that moved more than 100 units, by rotation.
int slideGesture(int h, int v)
{
    const BoardDisplay *display = BoardDisplay::instance();
    // Without a display, rotation 2 is assumed. In rotations 0 and 2 a horizontal slide wins: h =
    // 3 with v = 2 gives 3. Rotations 1 and 3 remap the directions and test vertical first, so v =
    // 1 gives 4 and h = 3 alone gives 1.
    switch (display ? display->rotation() : LandscapeRotation) {
    case 0:
    case 2:
        return h != 0 ? h : v;
    case 1:
    case 3:
        if (v == 1)
            return 4;
        if (v == 2)
            return 3;
        if (h == 4)
            return 2;
        if (h == 3)
            return 1;
        return 0;
    default:
        return GestureNone;
    }
}

void dispatchEnded(const TouchGesture &g)
{
    // A touch in a button area ends with a plain release at its last position. A long press there
    // posts nothing.
    if (touchInButtonArea) {
        if (g.gesture != GestureLongPress)
            postMouseEvent(g.x, g.y, false);
        return;
    }
    // Two-point double taps and long presses are handled ahead of the table. The double tap posts
    // its event with no release after it; the long press posts no event.
    if (g.count == 2 && g.gesture == GestureDoubleTap) {
        std::printf("dubble click 2 fingers \n");
        postTouchEvent(TouchEventDoubleTap, g.x, g.y);
        return;
    }
    if (g.count == 2 && g.gesture == GestureLongPress) {
        std::printf("long cklick \n");
        return;
    }
    for (const EndedTouch &e : endedTouches) {
        if (e.count != g.count || e.gesture != g.gesture)
            continue;
        if (e.type >= 0)
            postTouchEvent(e.type, g.x, g.y);
        if (e.release)
            postMouseEvent(g.x, g.y, false);
        return;
    }
}

} // namespace

void resetTouchGestures()
{
    touchActive = touchInButtonArea = touchBlocked = false;
    downX = downY = touchCount = downGesture = 0;
    lastTouchX = lastTouchY = 0;
    touchPressed = false;
}

// Without a focus widget nothing happens, and the flag keeps telling whether
// the last press that was delivered is still held.
void postMouseEvent(int x, int y, bool pressed)
{
    if (!focusTarget())
        return;
    touchPressed = pressed;
    post(pressed ? TouchEventPress : TouchEventRelease, x, y, pressed);
}

void postMouseMoveEvent(int x, int y)
{
    post(TouchEventMove, x, y, true);
}

void postTouchEvent(int type, int x, int y)
{
    post(type, x, y, true);
}

int decodeGesture(const TouchReport &report, TouchGesture *g)
{
    FunctionTrace trace("hardware/touchgestures.cpp", "decodeGesture");
    // The calibrated point is used only for the button-area test. The stored and posted
    // coordinates stay raw controller values.
    if (const TouchEventHost *host = TouchEventHost::instance()) {
        if (host->hasCalibration()) {
            const QPoint p = host->calibrate(QPoint(report.x, report.y));
            touchInButtonArea = host->isInButtonArea(p.x(), p.y());
        }
    }
    g->gesture = GestureNone;
    // On a lift of a tracked touch the last contact position is kept, so the ended gesture reports
    // where the finger last was.
    if (!(isLift(report.event) && touchActive)) {
        lastTouchX = report.x;
        lastTouchY = report.y;
    }
    if (report.event == TouchPutDown) {
        // A second put-down while a touch is tracked is ignored, and the first touch's start point
        // stays.
        if (touchActive)
            return TouchNothing;
        downX = lastTouchX;
        downY = lastTouchY;
        touchCount = report.pointCount;
        touchActive = true;
        touchBlocked = false;
        downGesture = report.marker == TouchMarkerDoubleTap ? GestureDoubleTap
                      : specialArea.contains(downX, downY) ? GestureSpecialArea
                                                           : GesturePlain;
        *g = TouchGesture{downX, downY, downGesture, touchCount};
        return TouchWentDown;
    }
    if (report.event == TouchContact && touchActive) {
        g->x = lastTouchX;
        g->y = lastTouchY;
        g->count = touchCount;
        // touchActive stays set here. A later lift therefore still yields TouchEnded, this time
        // with the put-down gesture.
        if (report.marker == TouchMarkerLongPress && !touchBlocked) {
            g->gesture = GestureLongPress;
            return TouchEnded;
        }
        if (touchInButtonArea || touchBlocked) {
            touchBlocked = true;
            return TouchMovedInButtonArea;
        }
        const int dx = lastTouchX - downX;
        const int dy = lastTouchY - downY;
        // Example: dx = 150 and dy = -20 give h = 3 and v = 0, which rotation 0 or 2 turns into
        // gesture 3. dx = 50 and dy = 50 give 0, and the touch stays active.
        const int h = dx > SlideDistance ? 3 : dx < -SlideDistance ? 4 : 0;
        const int v = dy > SlideDistance ? 2 : dy < -SlideDistance ? 1 : 0;
        const int gesture = slideGesture(h, v);
        if (gesture == 0)
            return TouchNothing;
        g->gesture = gesture;
        // A slide ends tracking at once, so the lift that follows finds touchActive false and
        // yields TouchNothing.
        touchActive = false;
        return TouchEnded;
    }
    if (isLift(report.event) && touchActive) {
        *g = TouchGesture{lastTouchX, lastTouchY, downGesture, touchCount};
        touchActive = false;
        return TouchEnded;
    }
    return TouchNothing;
}

void pollTouchGestures()
{
    FunctionTrace trace("hardware/touchgestures.cpp", "pollTouchGestures");
    edt_ft5x06 *controller = Hardware::instance().touchController();
    if (!controller)
        return;
    TouchReport report;
    if (controller->readTouchData(&report) != 0)
        return;
    TouchGesture g;
    const int r = decodeGesture(report, &g);
    const HardwareSettings *settings = HardwareSettings::instance();
    // Without settings, touch counts as on. With touch off, only a long press gets through; it
    // always comes back as TouchEnded, so it is dispatched.
    const bool touchOn = !settings || settings->touch();
    if (!touchOn && g.gesture != GestureLongPress)
        return;
    switch (r) {
    case TouchWentDown:
        postMouseEvent(g.x, g.y, true);
        break;
    case TouchMovedInButtonArea:
        // touchInButtonArea is checked again because a blocked touch may have left the area. Only
        // moves still inside it are posted.
        if (touchInButtonArea && g.gesture != GestureLongPress)
            postMouseMoveEvent(g.x, g.y);
        break;
    case TouchEnded:
        dispatchEnded(g);
        break;
    default:
        break;
    }
}

namespace {

void simulatedTouch(int x, int y)
{
    postMouseEvent(x, y, true);
    // Blocks the calling thread for the one-second hold between the press and the release.
    DeadlineTimer::wait(1000);
    postMouseEvent(x, y, false);
}

} // namespace

void touchFinishButton()
{
    simulatedTouch(109, 574);
}

void touchCalibrateButton()
{
    simulatedTouch(139, 244);
}
