/*
 * Runs the application object. The constructor installs it as event sink and timer registry along
 * with the widget and action hosts, and init() then brings up the preset, console thread, web
 * server, menu buffer and input window. notify() turns Qt input into events in m_eventQueues, and
 * onVSync() drains them once per frame in a fixed order with the timers, the menu pass and the
 * remote pins. Every subsystem is reached through its installed service and is skipped when none
 * is installed. The destructor removes the installations, so nothing reaches a dead object.
 */
#include "application/instruments.h"

#include "application/calibrationservices.h"
#include "application/commandthread.h"
#include "application/coreactionhost.h"
#include "application/corewidgethost.h"
#include "application/customeventservices.h"
#include "application/displayservices.h"
#include "application/fpgaservices.h"
#include "application/frameloop.h"
#include "application/hardwareservices.h"
#include "application/inputevent.h"
#include "application/instrumentservices.h"
#include "application/measuringscreenservices.h"
#include "application/menuservices.h"
#include "application/systemtestcommands.h"
#include "application/systemtestevent.h"
#include "application/webserverservices.h"
#include "hardware/systemutils.h"
#include "instrument/instrumentcontrolbar.h"
#include "view/widget.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

// Set by the constructor and cleared by the destructor, so users must check it for null.
Instruments *instrumentsApp = nullptr;
// Written by notify() on the GUI thread; it is atomic so that other threads can read it.
std::atomic<bool> touchDown{false};

namespace {

// These live for the whole program, so the pointers installed in the constructor never outlive
// them.
CoreWidgetHost widgetHost;
CoreActionHost actionHost;

} // namespace

// m_timers is handed the event queues' mutex, so timers and queued events share one lock. This
// works only because m_eventQueues is declared before m_timers and is therefore built first.
Instruments::Instruments(int &argc, char **argv)
    : QApplication(argc, argv),
      m_commandThread(nullptr),
      m_mainControlbar(nullptr),
      m_actionControlbar(nullptr),
      m_menuMode(false),
      m_inputWindow(nullptr),
      m_timers(m_eventQueues.mutex())
{
    instrumentsApp = this;
    EventSink::install(this);
    TimerRegistry::install(this);
    ActionHost::install(&actionHost);
    WidgetHost::install(&widgetHost);
}

Instruments::~Instruments()
{
    if (m_commandThread) {
        // Ended by "q" or by the end of input; an end of the event loop by
        // other means must not leave the console read holding us here.
        m_commandThread->requestInterruption();
        // The thread is waited for before it is deleted, so it never runs on a freed object.
        m_commandThread->wait();
        delete m_commandThread;
        m_commandThread = nullptr;
    }
    delete m_inputWindow;
    if (WebServerServices *webServer = WebServerServices::instance())
        webServer->deleteWebServer();
    // Queued events and timers are dropped before the services are uninstalled, so none of them is
    // left to run afterwards.
    m_eventQueues.clear();
    m_timers.clear();
    // Widgets deleted later must not reach a dead application object.
    WidgetHost::install(nullptr);
    ActionHost::install(nullptr);
    TimerRegistry::install(nullptr);
    EventSink::install(nullptr);
    instrumentsApp = nullptr;
}

// The order matters: the preset is loaded before the console thread and web server start, and the
// back buffer exists before the menu frame is created.
void Instruments::init()
{
    if (InstrumentServices *instruments = InstrumentServices::instance())
        instruments->loadPreset();
    m_commandThread = new CommandThread;
    m_commandThread->start();
    if (WebServerServices *webServer = WebServerServices::instance())
        webServer->createWebServer();
    // The canvas size comes with the screen; without a screen the menu has
    // nowhere to paint and no back buffer is made.
    const DisplayServices *display = DisplayServices::instance();
    // With no display service, a default-constructed target is used.
    const DisplayServices::DrawTarget target = display ? display->drawTarget() : DisplayServices::DrawTarget();
    if (target.appWidth > 0 && target.appHeight > 0)
        m_menuCopy.createBackBuffer(target.appWidth, target.appHeight);
    if (MenuServices *menu = MenuServices::instance())
        menu->createMenuFrame();
    // A plain full-screen window, so that the platform has somewhere to
    // deliver mouse and key input.
    m_inputWindow = new QWidget;
    // std::max keeps the window at least 1 by 1 when the screen size is zero; 0x0 becomes 1x1.
    m_inputWindow->setGeometry(0, 0, std::max(target.appWidth, 1), std::max(target.appHeight, 1));
    m_inputWindow->show();
    if (MeasuringScreenServices *screen = MeasuringScreenServices::instance())
        screen->initInstrumentView(true);
}

// --- posting ---------------------------------------------------------------

void Instruments::postEvent(const EventPtr &event)
{
    m_eventQueues.post(event);
}

void Instruments::postEventNextFrame(const EventPtr &event)
{
    m_eventQueues.postNextFrame(event);
}

// Presses go through postPress and releases through postRelease; slides and keys use postInput.
// blockMouseInput() and the MouseMove case in notify() act only on the press-and-release pair.
void Instruments::postMousePressed(int x, int y)
{
    m_eventQueues.postPress(std::make_shared<MousePressedEvent>(x, y));
}

void Instruments::postMouseReleased(int x, int y)
{
    m_eventQueues.postRelease(std::make_shared<MouseReleasedEvent>(x, y));
}

void Instruments::postMouseSlide(int x, int y)
{
    m_eventQueues.postInput(std::make_shared<MouseSlideEvent>(x, y));
}

void Instruments::postKeyPressed(int key)
{
    m_eventQueues.postInput(std::make_shared<KeyPressedEvent>(key));
}

void Instruments::postKeyReleased(int key)
{
    m_eventQueues.postInput(std::make_shared<KeyReleasedEvent>(key));
}

// Lifted again by the next mouse move seen in notify(); onVSync() counts the blocks down every
// frame.
void Instruments::blockMouseInput()
{
    m_eventQueues.blockPressAndRelease();
}

// --- running ---------------------------------------------------------------

void Instruments::processEvents()
{
    m_eventQueues.processEvents();
}

// The widget pointer is matched only as an address, just like any other object.
void Instruments::removeEventsOfSender(Widget *sender)
{
    removeEventsOfObject(sender);
}

void Instruments::removeEventsOfObject(const void *object)
{
    m_eventQueues.withdraw(object);
}

// Either root may be null, and the handlers below then drop the input.
Widget *Instruments::inputTarget() const
{
    if (isMenuMode())
        return menuRootWidget;
    return instrumentRootWidget.load();
}

void Instruments::mousePressed(int x, int y)
{
    if (Widget *target = inputTarget())
        target->mousePressed(x, y);
}

void Instruments::mouseReleased(int x, int y)
{
    if (Widget *target = inputTarget())
        target->mouseReleased(x, y);
}

void Instruments::mouseSlide(int x, int y)
{
    if (Widget *target = inputTarget())
        target->mouseSlide(x, y);
}

void Instruments::keyPressed(int key)
{
    if (Widget *target = inputTarget())
        target->keyPressed(key);
}

void Instruments::keyReleased(int key)
{
    if (Widget *target = inputTarget())
        target->keyReleased(key);
}

void Instruments::onViewPressed(Widget *)
{
    // The pressed view has the focus now: the action bar shows its keys.
    if (InstrumentControlbar *bar = InstrumentControlbar::instance())
        bar->updateControlbar();
}

// --- timers ----------------------------------------------------------------

void Instruments::addTimer(Timer *timer)
{
    m_timers.add(timer);
}

void Instruments::removeTimer(Timer *timer)
{
    m_timers.remove(timer);
}

void Instruments::forgetTimer(Timer *timer)
{
    m_timers.forget(timer);
}

// Polls one timer directly through TimerList, without looking it up in m_timers.
void Instruments::pollTimer(Timer *timer)
{
    TimerList::poll(timer);
}

// --- menu mode and button areas ---------------------------------------------

void Instruments::showNewMenu(bool menuMode)
{
    // Only the flag changes here; isMenuMode() reads it back with relaxed ordering.
    m_menuMode.store(menuMode);
}

void Instruments::addButtonArea(const void *owner, int x, int y, int width, int height)
{
    m_buttonAreas.add(owner, QRect(x, y, width, height));
}

void Instruments::removeButtonArea(const void *owner)
{
    m_buttonAreas.remove(owner);
}

// In menu mode the whole screen counts as a button area. Otherwise only the rectangles owners
// added count: after an area at (0,0) of 100x40, the point (50,20) is inside.
bool Instruments::isInButtonArea(int x, int y)
{
    return isMenuMode() || m_buttonAreas.contains(x, y);
}

// --- Qt input ----------------------------------------------------------------

bool Instruments::notify(QObject *receiver, QEvent *event)
{
    // The serial test console's commands are carried out here, on the GUI
    // thread, and then delivered as usual.
    if (event->type() == systemtestevent::Type)
        carryOutSystemTestEvent(*static_cast<systemtestevent *>(event));
    // A custom event that the service handles is consumed here and never reaches Qt.
    CustomEventServices *customEvents = CustomEventServices::instance();
    if (customEvents && customEvents->customEvent(event))
        return true;
    // A quit type of 0 means no quit event is configured, so the comparison is skipped.
    if (customEvents && customEvents->quitEventType() != 0 && event->type() == customEvents->quitEventType()) {
        quit();
        return true;
    }
    MeasuringScreenServices *screen = MeasuringScreenServices::instance();
    // Qt 5 hands input first to the window and then to the widget; only the
    // widget's copy is turned into queued input.
    if (receiver && receiver->isWidgetType()) {
        switch (event->type()) {
        case QEvent::MouseMove:
            // A move is not queued itself. It keeps the control bar shown and lifts any block on
            // presses and releases.
            m_controlbar.noteTouchActivity();
            if (screen)
                screen->showControlbar();
            m_eventQueues.unblockPressAndRelease();
            break;
        case QEvent::KeyPress:
            postKeyPressed(static_cast<QKeyEvent *>(event)->key());
            break;
        case QEvent::KeyRelease:
            postKeyReleased(static_cast<QKeyEvent *>(event)->key());
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            const bool press = event->type() == QEvent::MouseButtonPress;
            if (screen)
                screen->showControlbar();
            m_controlbar.noteTouchActivity();
            m_controlbar.restartHideTimer();
            // True on a press and false on a release.
            touchDown = press;
            const CalibrationServices *calibration = CalibrationServices::instance();
            const bool calibrating = calibration && calibration->calibrationRunning();
            // During touch calibration the control bar still reacts, but no press or release is
            // queued, so widgets get no input from calibration touches.
            if (!calibrating) {
                const QPoint position = static_cast<QMouseEvent *>(event)->pos();
                if (press)
                    postMousePressed(position.x(), position.y());
                else
                    postMouseReleased(position.x(), position.y());
            }
            break;
        }
        default:
            break;
        }
    }
    // Every event reaches Qt, handled input included, except the two consumed cases above.
    return QApplication::notify(receiver, event);
}

// --- device information -------------------------------------------------------

QString Instruments::versionFromTag(const QString &tag)
{
    // "$Name: abc-fw-2-10 $" becomes "abc-fw-2-10 $" after the colon, then "abc-fw-2-10" before
    // the '$', then the prefix plus "2.10". A tag without these marks, such as "1.0", stays
    // unchanged.
    QString version = tag;
    const int colon = version.indexOf(':');
    // The colon must not be the last character, so a tag ending in ':' is not cut to nothing.
    if (colon >= 0 && colon < version.size() - 1)
        version = version.mid(colon + 1).trimmed();
    const int dollar = version.indexOf('$');
    if (dollar >= 0)
        version = version.left(dollar).trimmed();
    const int fw = version.indexOf("-fw-");
    // fw > 0 requires text before "-fw-"; a tag starting with it keeps its dashes.
    if (fw > 0)
        version = "KV5_" + version.mid(fw + 4).replace('-', '.');
    return version;
}

QString Instruments::getVersion()
{
    return versionFromTag(QStringLiteral("$Name: zav-kv5-fw-1-62 $"));
}

QString Instruments::getMac()
{
    const HardwareServices *hardware = HardwareServices::instance();
    // Empty when there is no hardware service or the boot environment has no ethaddr key.
    return hardware ? hardware->envGet("ethaddr") : QString();
}

QString Instruments::getChipId()
{
    HardwareServices *hardware = HardwareServices::instance();
    unsigned char id[6] = {};
    if (!hardware || !hardware->readOneWireChipId(id))
        return QString();
    // Six bytes 01 02 03 04 05 06 print as "0102-0304-0506".
    return QString::asprintf("%02x%02x-%02x%02x-%02x%02x", id[0], id[1], id[2], id[3], id[4], id[5]);
}

void Instruments::printError(int code)
{
    switch (code) {
    case 1000:
        std::printf("checksum error\n");
        break;
    case 1001:
        std::printf("acknowledge error\n");
        break;
    case 1002:
    case 1100:
        std::printf("timeout error\n");
        break;
    case -1:
        // errno is read at this point, so the call must follow the failing call before anything
        // else can change errno.
        std::printf("error: %s\n", std::strerror(errno));
        break;
    default:
        std::printf("error: %i\n", code);
        break;
    }
}

// --- per-frame work -------------------------------------------------------------

void Instruments::onVSync()
{
    MeasuringScreenServices *screen = MeasuringScreenServices::instance();
    if (m_controlbar.countDownPopUp() && screen)
        screen->showControlbarImpl();
    m_eventQueues.countDownBlocks();
    // The watchdog is kicked once per frame, so a stalled GUI thread stops the kicks.
    if (HardwareServices *hardware = HardwareServices::instance())
        hardware->kickWatchdog();
    applyBrightness();
    if (instrumentRootWidget && screen)
        screen->controlbarChecks();
    m_controlbar.countDownTouchActivity();

    // The drain covers the rest of the frame. Events run once before the timers and once after
    // them, so events posted by timer callbacks still run in this frame.
    EventQueues::FrameDrain drain(m_eventQueues);
    // Counted before processing empties the queue, so the main buttons still update when the frame
    // began with queued events.
    const size_t queuedAtStart = drain.queuedEvents();
    drain.processEvents();
    MenuServices *menu = MenuServices::instance();
    if (isMenuMode() && (queuedAtStart > 0 || drain.hasInput()) && menu)
        menu->updateMainButtons();
    m_timers.pollAll();
    drain.processEvents();
    if (isMenuMode() && menuRootWidget)
        menuRootWidget->onMenuVSyncRecursive();
    // Events posted for the next frame move up only now, and queued input runs after the events,
    // timers and menu pass.
    drain.promoteNextFrame();
    drain.runInput();
    // Remote pins and output peak holds run only outside menu mode; the pins need FPGA services,
    // while a missing instrument service is passed on as null.
    if (!isMenuMode()) {
        InstrumentServices *instruments = InstrumentServices::instance();
        if (const FpgaServices *fpga = FpgaServices::instance())
            m_remotePins.poll(*fpga, instruments);
        if (instruments)
            instruments->updateOutputPeakHolds();
    }
}

void Instruments::repaint(Widget *widget)
{
    // Repaints the widget's screen rectangle in the menu copy; a null widget is ignored.
    if (widget)
        m_menuCopy.repaintArea(
            QRect(widget->getScreenX0(), widget->getScreenY0(), widget->getWidth(), widget->getHeight()));
}

void Instruments::repaintAll()
{
    // A screen clear is requested only when a measuring screen exists to repaint.
    if (Widget *root = instrumentRootWidget.load()) {
        root->repaint();
        requestScreenClear();
    }
    if (menuRootWidget)
        m_menuCopy.repaintAll();
}

void Instruments::repaintControlbars()
{
    if (m_actionControlbar)
        m_actionControlbar->repaint();
    if (m_mainControlbar)
        m_mainControlbar->repaint();
}

void Instruments::onIdle()
{
    // A restart or reboot asked for ends the event loop here as well: the
    // posted quit alone was seen lost under a storm of touches.
    if (requestedProgramEnd() != ProgramEnd::None) {
        quit();
        return;
    }
    // Painting happens only when no restart or reboot is pending.
    painterFunction();
}
