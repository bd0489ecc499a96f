#ifndef APPLICATION_INSTRUMENTS_H
#define APPLICATION_INSTRUMENTS_H

#include "application/frameloop.h"
#include "application/remotepinpoller.h"
#include "menubase/event.h"
#include "menubase/eventsink.h"
#include "menubase/timerregistry.h"
#include "utility/profile.h"

#include <QApplication>
#include <QString>

#include <atomic>
#include <vector>

class CommandThread;
class QImage;
class QRecursiveMutex;
class QPainter;
class QWidget;
class Timer;
class Widget;

// The application object: the hub through which the whole program hands work
// to the GUI thread's next frame. It keeps the three event queues, the timer
// list, the menu mode, the menu back buffer and the control-bar state; Qt
// input reaches it through notify() and becomes queued input events. It is
// the event sink and the timer registry of the menu base while it exists.
class Instruments : public QApplication, public EventSink, public TimerRegistry
{
    Q_OBJECT

public:
    Instruments(int &argc, char **argv);
    ~Instruments() override;

    void init();

    // Posting, from any thread.
    void postEvent(const EventPtr &event) override;
    void postEventNextFrame(const EventPtr &event);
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
    FrameLoop &frameLoop() { return m_frameLoop; }
    void onVSync();
    void repaint(Widget *widget);
    void repaintAll();
    void repaintControlbars();

    bool notify(QObject *receiver, QEvent *event) override;

    static QString getVersion();
    static QString versionFromTag(const QString &tag);
    static QString getMac();
    static QString getChipId();
    static void printError(int code);

    CommandThread *m_commandThread;
    Widget *m_mainControlbar;
    Widget *m_actionControlbar;
    Profile m_controlbarTimer;
    Profile m_messageTimer;
    QString m_controlbarMessage;
    int m_mouseCounter;
    QImage *m_menuImage;
    QPainter *m_menuPainter;
    int m_menuCopyCounter;
    std::atomic<bool> m_menuMode;
    QRecursiveMutex *queueMutex;
    std::vector<EventPtr> eventQueue;
    std::vector<EventPtr> nextFrameEventQueue;
    std::vector<EventPtr> inputEventQueue;
    std::vector<Timer *> m_timers;
    QString m_savedPreset;
    QString m_savedGroup;
    QString m_savedClass;
    int m_pressBlockFrames;
    int m_releaseBlockFrames;
    bool m_lastSyncError;
    int m_syncCheckDelay;
    int m_controlbarShowDelay;
    int m_controlbarSuppress;

public slots:
    void onIdle();

private:
    // The root of the tree that gets queued input: the menu in menu mode,
    // else the measuring screen (null while it is torn down).
    Widget *inputTarget() const;
    void runInputEvents();

    QWidget *m_inputWindow;
    FrameLoop m_frameLoop;
    RemotePinPoller m_remotePins;
};

extern Instruments *instrumentsApp;
// True between a touch press and its release.
extern std::atomic<bool> touchDown;

#endif
