#ifndef APPLICATION_INSTRUMENTS_H
#define APPLICATION_INSTRUMENTS_H

#include "application/buttonareas.h"
#include "application/controlbarstate.h"
#include "application/instrumentfocus.h"
#include "application/menucopy.h"
#include "application/remotepinpoller.h"
#include "menubase/event.h"
#include "menubase/eventqueues.h"
#include "menubase/eventsink.h"
#include "menubase/timerlist.h"
#include "menubase/timerregistry.h"

#include <QApplication>
#include <QString>

#include <atomic>

class CommandThread;
class QRecursiveMutex;
class QWidget;
class Timer;
class Widget;

// The application object: the hub through which the whole program hands work
// to the GUI thread's next frame. It owns the event queues, the timer list,
// the button areas, the menu back buffer, the control-bar state, the
// remembered instrument focus and the remote-pin poller, and keeps the menu
// mode; Qt input reaches it through notify() and becomes queued input
// events. It is the event sink and the timer registry of the menu base while
// it exists.
class Instruments : public QApplication, public EventSink, public TimerRegistry
{
    Q_OBJECT

public:
    Instruments(int &argc, char **argv);
    ~Instruments() override;

    void init();

    // Posting, from any thread.
    void postEvent(const EventPtr &event) override;
    void postEventNextFrame(const EventPtr &event) override;
    void postMousePressed(int x, int y);
    void postMouseReleased(int x, int y);
    void postMouseSlide(int x, int y);
    void postKeyPressed(int key);
    void postKeyReleased(int key);
    void blockMouseInput();

    // Running, on the GUI thread with queueMutex held.
    void processEvents();
    void removeEventsOfSender(Widget *sender);
    // Withdraws every queued event that refers to `object` (as sender or as
    // the object it calls); owners call it from their destructors.
    void removeEventsOfObject(const void *object);
    void mousePressed(int x, int y);
    void mouseReleased(int x, int y);
    void mouseSlide(int x, int y);
    void keyPressed(int key);
    void keyReleased(int key);
    void onViewPressed(Widget *view);

    // Timers.
    void addTimer(Timer *timer) override;
    void removeTimer(Timer *timer) override;
    void forgetTimer(Timer *timer) override;
    void pollTimer(Timer *timer);

    // Menu mode and button areas.
    void showNewMenu(bool menuMode);
    bool isMenuMode() const { return m_menuMode.load(std::memory_order_relaxed); }
    void addButtonArea(const void *owner, int x, int y, int width, int height);
    void removeButtonArea(const void *owner);
    bool isInButtonArea(int x, int y);

    // Frame loop.
    void onVSync();
    void repaint(Widget *widget);
    void repaintAll();
    void repaintControlbars();

    bool notify(QObject *receiver, QEvent *event) override;

    static QString getVersion();
    static QString versionFromTag(const QString &tag);
    static QString getMac();
    static QString getChipId();
    // One whole line for a driver error code: 1000 checksum, 1001
    // acknowledge, 1002 and 1100 time-out, -1 the current errno.
    static void printError(int code);

    // The parts the application object owns.
    QRecursiveMutex *queueMutex() { return m_eventQueues.mutex(); }
    EventQueues &eventQueues() { return m_eventQueues; }
    TimerList &timers() { return m_timers; }
    MenuCopy &menuCopy() { return m_menuCopy; }
    ControlbarState &controlbar() { return m_controlbar; }
    InstrumentFocus &instrumentFocus() { return m_instrumentFocus; }

    CommandThread *m_commandThread;
    Widget *m_mainControlbar;
    Widget *m_actionControlbar;

public slots:
    void onIdle();

private:
    // The root of the tree that gets queued input: the menu in menu mode,
    // else the measuring screen (null while it is torn down).
    Widget *inputTarget() const;

    std::atomic<bool> m_menuMode;
    QWidget *m_inputWindow;
    EventQueues m_eventQueues;
    TimerList m_timers;
    ButtonAreas m_buttonAreas;
    MenuCopy m_menuCopy;
    ControlbarState m_controlbar;
    InstrumentFocus m_instrumentFocus;
    RemotePinPoller m_remotePins;
};

extern Instruments *instrumentsApp;
// True between a touch press and its release.
extern std::atomic<bool> touchDown;

#endif
