#include "application/instruments.h"

#include "application/calibrationservices.h"
#include "application/commandthread.h"
#include "application/coreactionhost.h"
#include "application/corewidgethost.h"
#include "application/customeventservices.h"
#include "application/displayservices.h"
#include "application/fpgaservices.h"
#include "application/hardwareservices.h"
#include "application/inputevent.h"
#include "application/instrumentservices.h"
#include "application/measuringscreenservices.h"
#include "application/menuservices.h"
#include "application/webserverservices.h"
#include "menubase/timer.h"
#include "view/widget.h"

#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

Instruments *instrumentsApp = nullptr;
std::atomic<bool> touchDown{false};

namespace {

CoreWidgetHost widgetHost;
CoreActionHost actionHost;

struct ButtonArea
{
    int x;
    int y;
    int width;
    int height;
};

std::map<const void *, ButtonArea> buttonAreas;
QMutex buttonAreaMutex;

const int inputBlockFrames = 5;
const int touchActivityFrames = 120;

template <class Queue, class Predicate>
void eraseIf(Queue &queue, Predicate predicate)
{
    queue.erase(std::remove_if(queue.begin(), queue.end(), predicate), queue.end());
}

} // namespace

Instruments::Instruments(int &argc, char **argv)
    : QApplication(argc, argv),
      m_commandThread(nullptr),
      m_mainControlbar(nullptr),
      m_actionControlbar(nullptr),
      m_mouseCounter(0),
      m_menuImage(nullptr),
      m_menuPainter(nullptr),
      m_menuCopyCounter(0),
      m_menuMode(false),
      queueMutex(new QRecursiveMutex),
      m_pressBlockFrames(0),
      m_releaseBlockFrames(0),
      m_lastSyncError(false),
      m_syncCheckDelay(0),
      m_controlbarShowDelay(0),
      m_controlbarSuppress(0),
      m_inputWindow(nullptr),
      m_frameLoop(*this)
{
    m_controlbarTimer.start();
    m_messageTimer.start();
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
        m_commandThread->wait();
        delete m_commandThread;
        m_commandThread = nullptr;
    }
    delete m_inputWindow;
    delete m_menuPainter;
    m_menuPainter = nullptr;
    delete m_menuImage;
    m_menuImage = nullptr;
    if (WebServerServices *webServer = WebServerServices::instance())
        webServer->deleteWebServer();
    {
        QMutexLocker locker(queueMutex);
        eventQueue.clear();
        nextFrameEventQueue.clear();
        inputEventQueue.clear();
        m_timers.clear();
    }
    // Widgets deleted later must not reach a dead application object.
    WidgetHost::install(nullptr);
    ActionHost::install(nullptr);
    TimerRegistry::install(nullptr);
    EventSink::install(nullptr);
    instrumentsApp = nullptr;
    delete queueMutex;
    queueMutex = nullptr;
}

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
    const DisplayServices::DrawTarget target = display ? display->drawTarget() : DisplayServices::DrawTarget();
    if (target.appWidth > 0 && target.appHeight > 0) {
        m_menuImage = new QImage(target.appWidth, target.appHeight, QImage::Format_RGB16);
        m_menuPainter = new QPainter(m_menuImage);
    }
    if (MenuServices *menu = MenuServices::instance())
        menu->createMenuFrame();
    // A plain full-screen window, so that the platform has somewhere to
    // deliver mouse and key input.
    m_inputWindow = new QWidget;
    m_inputWindow->setGeometry(0, 0, std::max(target.appWidth, 1), std::max(target.appHeight, 1));
    m_inputWindow->show();
    if (MeasuringScreenServices *screen = MeasuringScreenServices::instance())
        screen->initInstrumentView();
}

// --- posting ---------------------------------------------------------------

void Instruments::postEvent(const EventPtr &event)
{
    if (!event)
        return;
    QMutexLocker locker(queueMutex);
    eventQueue.push_back(event);
}

void Instruments::postEventNextFrame(const EventPtr &event)
{
    if (!event)
        return;
    QMutexLocker locker(queueMutex);
    nextFrameEventQueue.push_back(event);
}

void Instruments::postMousePressed(int x, int y)
{
    QMutexLocker locker(queueMutex);
    if (m_pressBlockFrames != 0)
        return;
    inputEventQueue.push_back(std::make_shared<MousePressedEvent>(x, y));
    m_pressBlockFrames = inputBlockFrames;
}

void Instruments::postMouseReleased(int x, int y)
{
    QMutexLocker locker(queueMutex);
    if (m_releaseBlockFrames != 0)
        return;
    inputEventQueue.push_back(std::make_shared<MouseReleasedEvent>(x, y));
    m_releaseBlockFrames = inputBlockFrames;
}

void Instruments::postMouseSlide(int x, int y)
{
    QMutexLocker locker(queueMutex);
    inputEventQueue.push_back(std::make_shared<MouseSlideEvent>(x, y));
}

void Instruments::postKeyPressed(int key)
{
    QMutexLocker locker(queueMutex);
    inputEventQueue.push_back(std::make_shared<KeyPressedEvent>(key));
}

void Instruments::postKeyReleased(int key)
{
    QMutexLocker locker(queueMutex);
    inputEventQueue.push_back(std::make_shared<KeyReleasedEvent>(key));
}

void Instruments::blockMouseInput()
{
    QMutexLocker locker(queueMutex);
    m_pressBlockFrames = inputBlockFrames;
    m_releaseBlockFrames = inputBlockFrames;
}

// --- running ---------------------------------------------------------------

void Instruments::processEvents()
{
    QMutexLocker locker(queueMutex);
    while (!eventQueue.empty()) {
        EventPtr event = eventQueue.front();
        eventQueue.erase(eventQueue.begin());
        event->process();
    }
}

void Instruments::runInputEvents()
{
    while (!inputEventQueue.empty()) {
        EventPtr event = inputEventQueue.front();
        inputEventQueue.erase(inputEventQueue.begin());
        event->process();
    }
}

void Instruments::removeEventsOfSender(Widget *sender)
{
    removeEventsOfObject(sender);
}

void Instruments::removeEventsOfObject(const void *object)
{
    if (!object || !queueMutex)
        return;
    QMutexLocker locker(queueMutex);
    const auto refers = [object](const EventPtr &event) { return event && event->refersTo(object); };
    eraseIf(inputEventQueue, refers);
    eraseIf(eventQueue, refers);
    eraseIf(nextFrameEventQueue, refers);
}

Widget *Instruments::inputTarget() const
{
    if (isMenuMode())
        return menuFrame;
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
}

// --- timers ----------------------------------------------------------------

void Instruments::addTimer(Timer *timer)
{
    QMutexLocker locker(queueMutex);
    m_timers.push_back(timer);
}

void Instruments::removeTimer(Timer *timer)
{
    QMutexLocker locker(queueMutex);
    const auto it = std::find(m_timers.begin(), m_timers.end(), timer);
    if (it != m_timers.end())
        m_timers.erase(it);
}

void Instruments::forgetTimer(Timer *timer)
{
    if (!queueMutex)
        return;
    QMutexLocker locker(queueMutex);
    m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), timer), m_timers.end());
}

void Instruments::pollTimer(Timer *timer)
{
    // 64-bit microseconds throughout: an interval of hours or a long stall
    // never wraps.
    const int64_t period = int64_t(timer->m_interval) * 1000;
    if (timer->getElapsed() < period)
        return;
    timer->advanceStart(period);
    if (timer->getElapsed() >= period)
        timer->start();
    timer->onTimer();
}

// --- menu mode and button areas ---------------------------------------------

void Instruments::showNewMenu(bool menuMode)
{
    m_menuMode.store(menuMode);
}

void Instruments::addButtonArea(const void *owner, int x, int y, int width, int height)
{
    QMutexLocker locker(&buttonAreaMutex);
    buttonAreas[owner] = ButtonArea{x, y, width, height};
}

void Instruments::removeButtonArea(const void *owner)
{
    QMutexLocker locker(&buttonAreaMutex);
    buttonAreas.erase(owner);
}

bool Instruments::isInButtonArea(int x, int y)
{
    QMutexLocker locker(&buttonAreaMutex);
    if (isMenuMode())
        return true;
    for (const auto &entry : buttonAreas) {
        const ButtonArea &area = entry.second;
        if (x >= area.x && x <= area.x + area.width - 1 && y >= area.y && y <= area.y + area.height - 1)
            return true;
    }
    return false;
}

// --- Qt input ----------------------------------------------------------------

bool Instruments::notify(QObject *receiver, QEvent *event)
{
    CustomEventServices *customEvents = CustomEventServices::instance();
    if (customEvents && customEvents->customEvent(event))
        return true;
    MeasuringScreenServices *screen = MeasuringScreenServices::instance();
    // Qt 5 hands input first to the window and then to the widget; only the
    // widget's copy is turned into queued input.
    if (receiver && receiver->isWidgetType()) {
        switch (event->type()) {
        case QEvent::MouseMove:
            m_mouseCounter = touchActivityFrames;
            if (screen)
                screen->showControlbar();
            {
                QMutexLocker locker(queueMutex);
                m_pressBlockFrames = 0;
                m_releaseBlockFrames = 0;
            }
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
            m_mouseCounter = touchActivityFrames;
            m_controlbarTimer.start();
            touchDown = press;
            const CalibrationServices *calibration = CalibrationServices::instance();
            const bool calibrating = calibration && calibration->calibrationRunning();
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
    return QApplication::notify(receiver, event);
}

// --- device information -------------------------------------------------------

QString Instruments::versionFromTag(const QString &tag)
{
    QString version = tag;
    const int colon = version.indexOf(':');
    if (colon >= 0 && colon < version.size() - 1)
        version = version.mid(colon + 1).trimmed();
    const int dollar = version.indexOf('$');
    if (dollar >= 0)
        version = version.left(dollar).trimmed();
    const int fw = version.indexOf("-fw-");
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
    return hardware ? hardware->envGet("ethaddr") : QString();
}

QString Instruments::getChipId()
{
    HardwareServices *hardware = HardwareServices::instance();
    unsigned char id[6] = {};
    if (!hardware || !hardware->readOneWireChipId(id))
        return QString();
    return QString::asprintf("%02x%02x-%02x%02x-%02x%02x", id[0], id[1], id[2], id[3], id[4], id[5]);
}

void Instruments::printError(int code)
{
    switch (code) {
    case 1000:
        std::printf("checksum error");
        break;
    case 1001:
        std::printf("acknowledge error");
        break;
    case 1002:
    case 1100:
        std::printf("timeout error");
        break;
    case -1:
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
    if (m_controlbarSuppress > 0) {
        --m_controlbarSuppress;
        m_controlbarShowDelay = 0;
    } else if (m_controlbarShowDelay > 0) {
        if (--m_controlbarShowDelay == 0 && screen)
            screen->showControlbarImpl();
    }
    {
        QMutexLocker locker(queueMutex);
        if (m_pressBlockFrames > 0)
            --m_pressBlockFrames;
        if (m_releaseBlockFrames > 0)
            --m_releaseBlockFrames;
    }
    if (HardwareServices *hardware = HardwareServices::instance())
        hardware->kickWatchdog();
    m_frameLoop.applyBrightness();
    if (instrumentRootWidget && screen)
        screen->controlbarChecks();
    if (m_mouseCounter > 0)
        --m_mouseCounter;

    QMutexLocker locker(queueMutex);
    const size_t queuedAtStart = eventQueue.size();
    processEvents();
    MenuServices *menu = MenuServices::instance();
    if (isMenuMode() && (queuedAtStart > 0 || !inputEventQueue.empty()) && menu)
        menu->updateMainButtons();
    for (size_t i = 0; i < m_timers.size(); ++i)
        pollTimer(m_timers[i]);
    processEvents();
    if (isMenuMode() && menuFrame)
        menuFrame->onMenuVSyncRecursive();
    // The next-frame events join the queue rather than replace it: an event
    // a menu widget posted from its per-frame hook just now must not be lost.
    eventQueue.insert(eventQueue.end(), nextFrameEventQueue.begin(), nextFrameEventQueue.end());
    nextFrameEventQueue.clear();
    runInputEvents();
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
    if (!m_menuPainter || !m_menuImage || !widget)
        return;
    const int appWidth = m_menuImage->width();
    const int appHeight = m_menuImage->height();
    const int x = widget->getScreenX0();
    const int y = widget->getScreenY0();
    const QPoint topLeft(std::max(x - 2, 0), std::max(y - 2, 0));
    const QPoint bottomRight(std::min(x + widget->getWidth() + 2, appWidth) - 1,
                             std::min(y + widget->getHeight() + 2, appHeight) - 1);
    const QRegion grown = m_menuPainter->clipRegion().united(QRect(topLeft, bottomRight));
    m_menuPainter->setClipRegion(grown);
    m_menuCopyCounter = 3;
}

void Instruments::repaintAll()
{
    if (Widget *root = instrumentRootWidget.load()) {
        root->repaint();
        m_frameLoop.requestScreenClear();
    }
    if (menuFrame && m_menuPainter && m_menuImage) {
        m_menuPainter->setClipRect(m_menuImage->rect());
        m_menuCopyCounter = 3;
    }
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
    m_frameLoop.runFrame();
}
