#ifndef APPLICATION_CUSTOMEVENTS_H
#define APPLICATION_CUSTOMEVENTS_H

#include "application/customeventservices.h"
#include "hardware/toucheventhost.h"

class Instruments;
class QEvent;

// The application's own Qt event types, registered in this order at static
// initialisation: the touch gestures' release, move, press, the four swipes,
// double tap, long press and corner press, the tablet's move and press, and
// quit.
extern const int touchReleaseEventType;
extern const int touchMoveEventType;
extern const int touchPressEventType;
extern const int swipeCode3EventType;
extern const int swipeCode4EventType;
extern const int swipeCode1EventType;
extern const int swipeCode2EventType;
extern const int doubleTapEventType;
extern const int longPressEventType;
extern const int cornerPressEventType;
extern const int tabletMoveEventType;
extern const int tabletPressEventType;
extern const int quitEventType;

// The handler that sees every event of the application object first: touch
// presses, moves and releases become queued input (mapped through the touch
// calibration), swipes preview presets, a double tap or corner press loads
// the previewed preset, a long press starts the USB exchange of presets.
// True when the event is consumed.
bool handleCustomEvent(Instruments *app, QEvent *event);

// Whether the measuring screen is built.
bool measuringScreenExists();
// Remembers the focused instrument and deletes the measuring screen, when
// there is one. The caller holds hardwareMutex, so that no worker thread
// works on instruments that are being deleted.
void tearDownMeasuringScreen();
// Whether a swipe along an axis (0: types 3 and 4, 1: types 5 and 6) may
// switch presets.
bool isPresetSwitchAllowed(int axis);
int countVerticalPresets();
int countHorizontalPresets();
bool canSwitchToVerticalPreset();
bool canSwitchToHorizontalPreset();

// Connects the gesture code of the hardware layer to the application: its
// events go to the application object, which hands them to
// handleCustomEvent on the GUI thread; its points are calibrated through
// the touch calibration. Start-up installs it with the application object.
class CustomEvents : public CustomEventServices, public TouchEventHost
{
public:
    bool customEvent(QEvent *event) override;
    int tabletEventType(bool pressed) const override;
    int quitEventType() const override;

    QObject *focusTarget() override;
    int eventType(int index) const override;
    bool hasCalibration() const override;
    QPoint calibrate(const QPoint &raw) const override;
    bool isInButtonArea(int x, int y) const override;
};

extern CustomEvents customEvents;

#endif
