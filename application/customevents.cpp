/*
 * Registers the application's custom event types and handles them for the application object.
 * Touches are calibrated and queued as mouse presses, moves and releases. Swipes preview the next
 * or previous preset, chosen by swipe axis and screen rotation. Double taps and corner presses
 * load the previewed preset, and long presses copy new presets from USB. The preset gestures first
 * remove the measuring screen under the hardware lock. CustomEvents gives callers the event types
 * by index, the calibration and the button-area test.
 */
#include "application/customevents.h"

#include "application/frameloop.h"
#include "application/instruments.h"
#include "application/measuringscreenservices.h"
#include "application/menuservices.h"
#include "application/presetgestureservices.h"
#include "application/touchcalibration.h"
#include "application/workerthreads.h"
#include "config/globalconfig.h"
#include "utility/functiontrace.h"
#include "view/linuxfbdev.h"

#include <QEvent>
#include <QMouseEvent>

#include <cstdio>

// Static initialisation registers them in the order of their definitions.
const int touchReleaseEventType = QEvent::registerEventType();
const int touchMoveEventType = QEvent::registerEventType();
const int touchPressEventType = QEvent::registerEventType();
const int swipeCode3EventType = QEvent::registerEventType();
const int swipeCode4EventType = QEvent::registerEventType();
const int swipeCode1EventType = QEvent::registerEventType();
const int swipeCode2EventType = QEvent::registerEventType();
const int doubleTapEventType = QEvent::registerEventType();
const int longPressEventType = QEvent::registerEventType();
const int cornerPressEventType = QEvent::registerEventType();
const int tabletMoveEventType = QEvent::registerEventType();
const int tabletPressEventType = QEvent::registerEventType();
const int quitEventType = QEvent::registerEventType();

CustomEvents customEvents;

namespace {

// eventType(index) follows this order: index 0 is the touch release and index 12 is quit.
const int *const eventTypes[] = {
    &touchReleaseEventType, &touchMoveEventType, &touchPressEventType, &swipeCode3EventType,
    &swipeCode4EventType,   &swipeCode1EventType, &swipeCode2EventType, &doubleTapEventType,
    &longPressEventType,    &cornerPressEventType, &tabletMoveEventType, &tabletPressEventType,
    &quitEventType,
};

using PresetStep = PresetGestureServices::PresetStep;

// The preview a swipe shows, by rotation: 0, 2, and 1 or 3.
struct SwipeRule
{
    // Holds the address of the registered constant and reads the type only when an event is
    // matched.
    const int *type;
    // 0 for swipe codes 3 and 4, and 1 for codes 1 and 2; handed to isPresetSwitchAllowed().
    int axis;
    PresetStep byRotation[3];
};

// For example, swipe code 3 at rotation 2 uses column 1 and previews the previous horizontal
// preset; at rotation 1 or 3 it previews the next vertical one.
const SwipeRule swipeRules[] = {
    {&swipeCode3EventType, 0,
     {PresetGestureServices::NextHorizontalPreset, PresetGestureServices::PreviousHorizontalPreset,
      PresetGestureServices::NextVerticalPreset}},
    {&swipeCode4EventType, 0,
     {PresetGestureServices::PreviousHorizontalPreset, PresetGestureServices::NextHorizontalPreset,
      PresetGestureServices::PreviousVerticalPreset}},
    {&swipeCode1EventType, 1,
     {PresetGestureServices::NextVerticalPreset, PresetGestureServices::PreviousVerticalPreset,
      PresetGestureServices::NextHorizontalPreset}},
    {&swipeCode2EventType, 1,
     {PresetGestureServices::PreviousVerticalPreset, PresetGestureServices::NextVerticalPreset,
      PresetGestureServices::PreviousHorizontalPreset}},
};

const int landscapeFolder = 0;
const int portraitFolder = 1;

void handleTouch(Instruments *app, int type, const QPoint &raw)
{
    if (MeasuringScreenServices *screen = MeasuringScreenServices::instance())
        screen->showControlbar();
    // Every touch, whatever its kind, shows the control bar, refills the activity count and
    // restarts the hide timer.
    app->controlbar().noteTouchActivity();
    app->controlbar().restartHideTimer();
    // The transform comes before the branch, so all three kinds post calibrated coordinates.
    const QPoint p = touchCalibration.transform(raw);
    // The calibration screen takes its touches from the controller itself.
    const bool calibrating = touchCalibration.calibrationRunning();
    if (type == touchReleaseEventType) {
        // A release clears touchDown even during calibration; a move leaves it unchanged.
        touchDown = false;
        if (!calibrating)
            app->postMouseReleased(p.x(), p.y());
    } else if (type == touchMoveEventType) {
        // Moves are posted even while calibrating.
        app->postMouseSlide(p.x(), p.y());
    } else {
        touchDown = true;
        // A press outside the button areas is queued as well: the view under
        // it takes the instrument focus. Its swipes, double taps and long
        // presses stay the gesture code's, which posts them on its own.
        if (!calibrating)
            app->postMousePressed(p.x(), p.y());
    }
}

bool handleSwipe(const SwipeRule &rule)
{
    // A refused swipe returns false and leaves the measuring screen in place.
    if (!isPresetSwitchAllowed(rule.axis))
        return false;
    // The lock is held until return, across the teardown and the preview.
    HardwareLocker locker;
    tearDownMeasuringScreen();
    // Rotation 0 uses column 0, rotation 2 uses column 1, and any other rotation uses column 2.
    const int column = screenRotation == 0 ? 0 : screenRotation == 2 ? 1 : 2;
    if (PresetGestureServices *presets = PresetGestureServices::instance())
        presets->previewPreset(rule.byRotation[column]);
    return true;
}

void loadPreviewedPreset()
{
    // Does nothing while the measuring screen exists.
    if (measuringScreenExists())
        return;
    if (MenuServices *menu = MenuServices::instance())
        menu->closeMenu();
    if (PresetGestureServices *presets = PresetGestureServices::instance())
        presets->loadPresetOrSwitchRotation();
}

void copyPresetsFromUsb()
{
    HardwareLocker locker;
    tearDownMeasuringScreen();
    if (PresetGestureServices *presets = PresetGestureServices::instance())
        presets->copyNewPresetsFromUsb();
}

// Prints the folder path and passes the count to countText as its format. Without the preset
// services, it prints an empty path and returns 0.
int countPresets(int folder, const char *label, const char *countText)
{
    const PresetGestureServices *presets = PresetGestureServices::instance();
    const QString path = presets ? presets->presetPath(folder) : QString();
    const int count = presets ? presets->presetNames(folder).size() : 0;
    std::printf("%s \"%s\"\n", label, path.toLocal8Bit().constData());
    std::printf(countText, count);
    return count;
}

// A switch needs another preset to go to: two or more, or a single one that
// is not the running start preset, or the running one shown in the other
// orientation.
bool canSwitchTo(int folder, int count, bool folderIsCurrentOrientation)
{
    // For example, one portrait preset equal to the startup preset allows no switch while in
    // portrait, but allows one from landscape.
    if (count == 0)
        return false;
    if (count > 1)
        return true;
    const QString startup = globalConfig.getStartupPreset();
    const QString only = PresetGestureServices::instance()->presetNames(folder).value(0);
    std::printf("Activ preset : \"%s\" preset.at(0) \"%s\"\n", startup.toLocal8Bit().constData(),
                only.toLocal8Bit().constData());
    if (only == startup)
        return !folderIsCurrentOrientation;
    return true;
}

} // namespace

bool measuringScreenExists()
{
    return instrumentRootWidget.load() != nullptr;
}

// Under hardwareMutex, so that no worker thread works on instruments that
// are being deleted.
void tearDownMeasuringScreen()
{
    // With no screen, there is no focus to save and nothing to clear.
    if (!measuringScreenExists())
        return;
    if (MeasuringScreenServices *screen = MeasuringScreenServices::instance()) {
        // The focus is saved before the screen is cleared, while the views still exist.
        screen->saveInstrumentFocus();
        screen->clearInstrumentScreen();
    }
}

int countVerticalPresets()
{
    return countPresets(portraitFolder, "Path Vertical", "Anzahl der vertikaler Presets : %d \n");
}

int countHorizontalPresets()
{
    return countPresets(landscapeFolder, "Path Horizontal", "Anzahl der horizontaler Presets : %d \n");
}

bool canSwitchToVerticalPreset()
{
    // Passes whether the screen is in portrait now, the orientation of the portrait folder.
    return canSwitchTo(portraitFolder, countVerticalPresets(), isPortraitRotation(screenRotation));
}

bool canSwitchToHorizontalPreset()
{
    return canSwitchTo(landscapeFolder, countHorizontalPresets(), isLandscapeRotation(screenRotation));
}

bool isPresetSwitchAllowed(int axis)
{
    const bool landscape = isLandscapeRotation(screenRotation);
    // The axis is relative to the screen. In landscape, axis 0 means horizontal presets; in
    // portrait, axis 0 means vertical presets.
    const bool horizontal = axis == 0 ? landscape : !landscape;
    return horizontal ? canSwitchToHorizontalPreset() : canSwitchToVerticalPreset();
}

bool handleCustomEvent(Instruments *app, QEvent *event)
{
    FunctionTrace trace("application/customevents.cpp", "handleCustomEvent");
    const int type = event->type();
    // The three touch types carry their position as a QMouseEvent.
    if (type == touchReleaseEventType || type == touchMoveEventType || type == touchPressEventType) {
        handleTouch(app, type, static_cast<QMouseEvent *>(event)->pos());
        return true;
    }
    // The first rule with a matching type decides, and its result is returned even when false.
    for (const SwipeRule &rule : swipeRules) {
        if (type == *rule.type)
            return handleSwipe(rule);
    }
    if (type == doubleTapEventType || type == cornerPressEventType) {
        loadPreviewedPreset();
        return true;
    }
    if (type == longPressEventType) {
        copyPresetsFromUsb();
        return true;
    }
    // Other types, such as tablet or quit, are left to the caller.
    return false;
}

bool CustomEvents::customEvent(QEvent *event)
{
    // Gives false when no application object exists.
    return instrumentsApp && handleCustomEvent(instrumentsApp, event);
}

int CustomEvents::tabletEventType(bool pressed) const
{
    return pressed ? tabletPressEventType : tabletMoveEventType;
}

int CustomEvents::quitEventType() const
{
    return ::quitEventType;
}

QObject *CustomEvents::focusTarget()
{
    return instrumentsApp;
}

int CustomEvents::eventType(int index) const
{
    // Indices outside 0 to 12 give QEvent::None.
    if (index < 0 || index >= int(sizeof(eventTypes) / sizeof(eventTypes[0])))
        return QEvent::None;
    return *eventTypes[index];
}

bool CustomEvents::hasCalibration() const
{
    // Calibration counts as present exactly when a handler is installed.
    return touchCalibration.handler() != nullptr;
}

QPoint CustomEvents::calibrate(const QPoint &raw) const
{
    return touchCalibration.transform(raw);
}

bool CustomEvents::isInButtonArea(int x, int y) const
{
    return instrumentsApp && instrumentsApp->isInButtonArea(x, y);
}
