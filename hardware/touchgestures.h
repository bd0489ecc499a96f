#ifndef HARDWARE_TOUCHGESTURES_H
#define HARDWARE_TOUCHGESTURES_H

#include "hardware/toucheventhost.h"

#include <atomic>

struct TouchReport;

// Types of the posted touch events (indices into the application's types).
enum TouchEventType {
    TouchEventRelease = 0,
    TouchEventMove = 1,
    TouchEventPress = 2,
    TouchEventSlide3 = 3,
    TouchEventSlide4 = 4,
    TouchEventSlide5 = 5,
    TouchEventSlide6 = 6,
    TouchEventDoubleTap = 7,
    TouchEventLongPress = 8,
    TouchEventSpecialArea = 9,
};

// The result of decoding one report.
struct TouchGesture
{
    int x = 0;
    int y = 0;
    int gesture = -1; // -1 none, 0 plain, 1-4 slides, 5 double tap, 6 special area, 7 long press
    int count = 0;
};

enum TouchDecodeResult {
    TouchEnded = 0,
    TouchMovedInButtonArea = 1,
    TouchWentDown = 2,
    TouchNothing = 3,
};

// Read by the calibration screen on the GUI thread.
extern std::atomic<int> lastTouchX;
extern std::atomic<int> lastTouchY;
extern std::atomic<bool> touchPressed;

// Once per vertical blank on the hardware update thread: one report from the
// touch controller, decoded and posted.
void pollTouchGestures();
int decodeGesture(const TouchReport &report, TouchGesture *gesture);
// Forgets the tracked touch (start-up, tests).
void resetTouchGestures();

void postMouseEvent(int x, int y, bool pressed);
void postMouseMoveEvent(int x, int y);
void postTouchEvent(int type, int x, int y);

// Simulated one-second touches of the calibration screen's buttons.
void touchFinishButton();
void touchCalibrateButton();

#endif
