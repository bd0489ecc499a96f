#ifndef TESTS_SUPPORT_MENUBENCH_H
#define TESTS_SUPPORT_MENUBENCH_H

#include "menubase/eventqueues.h"
#include "menubase/eventsink.h"
#include "menubase/menubackbuffer.h"
#include "menubase/timerlist.h"
#include "menubase/timerregistry.h"
#include "view/widgethost.h"

#include <QApplication>

#include <cstdint>
#include <memory>

class Widget;

// What the menus get from the application, without it: the event sink, the
// timer registry and the widgets' host over the same event queues and timer
// list the application owns, a menu mode, the roots that get touches (the
// menu in menu mode, else the measuring screen), and a frame stepper whose
// frame runs as the application's does in menu mode: events, main buttons,
// timers, events, the menu's per-frame calls, the next frame's events,
// input; with a back buffer, a menu frame first paints what changed into
// it, as the application's does before it copies it into the screen. The
// clock is injected and advances exactly one 60 Hz display period per
// frame. One bench at a time; it installs itself while it lives and makes
// the process's Qt application object when there is none (the menus measure
// their texts with Qt's fonts, and some pages hold Qt widgets).
class MenuBench : public EventSink, public TimerRegistry, public WidgetHost
{
public:
    MenuBench();
    ~MenuBench() override;
    MenuBench(const MenuBench &) = delete;
    MenuBench &operator=(const MenuBench &) = delete;

    // The bench that is installed, or null.
    static MenuBench *current();

    void postEvent(const EventPtr &event) override;
    void postEventNextFrame(const EventPtr &event) override;
    void postMousePressed(int x, int y);
    void postMouseReleased(int x, int y);
    void removeEventsOfObject(const void *object);

    void addTimer(Timer *timer) override;
    void removeTimer(Timer *timer) override;
    void forgetTimer(Timer *timer) override;

    void showNewMenu(bool menuMode) { m_menuMode = menuMode; }
    void setMenuRoot(Widget *root) { m_menuRoot = root; }
    void setScreenRoot(Widget *root) { m_screenRoot = root; }
    Widget *screenRoot() const { return m_screenRoot; }
    void setActionControlbar(Widget *bar) { m_actionControlbar = bar; }
    // The one menu frame, made as start-up makes it, as the root that gets
    // the touches in menu mode; and deleted again with the pages it still
    // holds (nothing where there is none).
    void createMenuFrame();
    void deleteMenuFrame();
    // The menu's back buffer, made as at start-up: from now on the menu
    // paints in every menu frame after a change (some pages build their
    // content at their first paint).
    void createBackBuffer(int width, int height) { m_backBuffer.create(width, height); }

    void runFrames(int count);
    // The frames run so far.
    int64_t frames() const { return m_frames; }

    EventQueues &eventQueues() { return m_eventQueues; }
    TimerList &timers() { return m_timers; }

    void removeEventsOfSender(Widget *sender) override;
    bool isMenuMode() const override { return m_menuMode; }
    void repaint(Widget *widget) override;
    Widget *actionControlbar() const override { return m_actionControlbar; }
    bool page(Page *) const override { return false; }
    void resetClipRect() override {}
    void setClipRect(int, int, int, int) override {}
    void fillRect(int, int, int, int, int) override {}

    static constexpr int64_t clockBase = 1700000000000000;

private:
    class TouchEvent;

    void runFrame();
    void paintMenu();
    Widget *inputTarget() const { return m_menuMode ? m_menuRoot : m_screenRoot; }
    static int64_t fakeClock();

    std::unique_ptr<QApplication> m_qtApplication;
    EventQueues m_eventQueues;
    TimerList m_timers;
    bool m_menuMode = false;
    Widget *m_menuRoot = nullptr;
    Widget *m_screenRoot = nullptr;
    Widget *m_actionControlbar = nullptr;
    MenuBackBuffer m_backBuffer;
    bool m_menuChanged = false;
    int64_t m_frames = 0;
};

#endif
