/*
 * Stands in for the application around the menus in tests: it installs itself as the event sink,
 * timer registry and widget host, and swaps in a clock that only moves when a frame runs. Posted
 * events and queued touches wait in m_eventQueues, and timers sit in m_timers, which shares the
 * queues' lock. runFrames() steps frames in the application's menu-mode order. Touches reach
 * whichever root is current when they run. repaint() gathers dirty areas, and the next menu frame
 * paints them into the back buffer.
 */
#include "menubench.h"

#include "deletemenuframe.h"

#include "menubase/menuframe.h"
#include "utility/microseconds.h"
#include "view/widget.h"

namespace {

MenuBench *installed = nullptr;
int64_t benchNow = 0;

} // namespace

// A queued touch, handed to the root that gets input when it runs.
class MenuBench::TouchEvent : public Event
{
public:
    TouchEvent(MenuBench &bench, bool press, int x, int y) : m_bench(bench), m_press(press), m_x(x), m_y(y) {}
    void process() override
    {
        // The target is picked when the event runs, not when it is posted, so a mode switch in
        // between changes which root receives it.
        Widget *target = m_bench.inputTarget();
        if (target && m_press)
            target->mousePressed(m_x, m_y);
        else if (target)
            target->mouseReleased(m_x, m_y);
    }

private:
    MenuBench &m_bench;
    bool m_press;
    int m_x;
    int m_y;
};

// The timer list takes the queues' mutex, which works only because m_eventQueues is declared
// before m_timers and so is built first.
MenuBench::MenuBench() : m_timers(m_eventQueues.mutex())
{
    if (!QCoreApplication::instance()) {
        // These are static because QApplication keeps references to argc and argv for as long as
        // it lives.
        static int argc = 1;
        static char name[] = "test";
        static char *argv[] = {name, nullptr};
        m_qtApplication = std::make_unique<QApplication>(argc, argv);
    }
    installed = this;
    // Each bench starts its clock at the same base, so the times a test sees repeat from run to
    // run.
    benchNow = clockBase;
    setMicrosecondClock(&fakeClock);
    EventSink::install(this);
    TimerRegistry::install(this);
    WidgetHost::install(this);
}

MenuBench::~MenuBench()
{
    // Queued events and timers are dropped while the bench is still installed, before the hooks
    // are cleared.
    m_eventQueues.clear();
    m_timers.clear();
    WidgetHost::install(nullptr);
    TimerRegistry::install(nullptr);
    EventSink::install(nullptr);
    setMicrosecondClock(nullptr);
    installed = nullptr;
}

MenuBench *MenuBench::current()
{
    return installed;
}

int64_t MenuBench::fakeClock()
{
    return benchNow;
}

void MenuBench::postEvent(const EventPtr &event)
{
    m_eventQueues.post(event);
}

void MenuBench::postEventNextFrame(const EventPtr &event)
{
    m_eventQueues.postNextFrame(event);
}

void MenuBench::postMousePressed(int x, int y)
{
    m_eventQueues.postPress(std::make_shared<TouchEvent>(*this, true, x, y));
}

void MenuBench::postMouseReleased(int x, int y)
{
    m_eventQueues.postRelease(std::make_shared<TouchEvent>(*this, false, x, y));
}

void MenuBench::removeEventsOfObject(const void *object)
{
    m_eventQueues.withdraw(object);
}

void MenuBench::removeEventsOfSender(Widget *sender)
{
    m_eventQueues.withdraw(sender);
}

void MenuBench::repaint(Widget *widget)
{
    if (!m_backBuffer.exists())
        return;
    m_backBuffer.growClip(QRect(widget->getScreenX0(), widget->getScreenY0(), widget->getWidth(), widget->getHeight()));
    m_menuChanged = true;
}

void MenuBench::addTimer(Timer *timer)
{
    m_timers.add(timer);
}

void MenuBench::removeTimer(Timer *timer)
{
    m_timers.remove(timer);
}

void MenuBench::forgetTimer(Timer *timer)
{
    m_timers.forget(timer);
}

void MenuBench::createMenuFrame()
{
    // The frame is reachable before its widgets are built: they read the
    // palette through it.
    menuFrame = new MenuFrame;
    m_menuRoot = menuFrame;
    menuFrame->init();
}

void MenuBench::deleteMenuFrame()
{
    // Clearing the root stops a later frame from calling the deleted frame; a root set by
    // setMenuRoot is kept.
    if (m_menuRoot == menuFrame)
        m_menuRoot = nullptr;
    ::deleteMenuFrame();
}

void MenuBench::runFrames(int count)
{
    for (int i = 0; i < count; ++i)
        runFrame();
}

void MenuBench::runFrame()
{
    if (m_menuMode)
        paintMenu();
    m_eventQueues.countDownBlocks();
    EventQueues::FrameDrain drain(m_eventQueues);
    // The count is taken before processing, so that the main buttons are updated whenever the
    // frame started with events or input.
    const size_t queuedAtStart = drain.queuedEvents();
    drain.processEvents();
    if (m_menuMode && (queuedAtStart > 0 || drain.hasInput()) && menuFrame)
        menuFrame->updateMainButtons();
    m_timers.pollAll();
    // A second pass handles whatever the first pass and the timers queued during this frame.
    drain.processEvents();
    if (m_menuMode && m_menuRoot)
        m_menuRoot->onMenuVSyncRecursive();
    drain.promoteNextFrame();
    drain.runInput();
    // The flip: one display period passes.
    ++m_frames;
    // Each step is the difference of two rounded totals, so the rounding never drifts: frame 1
    // adds 16666 µs, frames 2 and 3 add 16667 each, and 60 frames add exactly 1000000.
    benchNow += m_frames * 1000000 / 60 - (m_frames - 1) * 1000000 / 60;
}

void MenuBench::paintMenu()
{
    // Nothing is painted unless a repaint() came in since the last paint; restarting the clip
    // afterwards makes the next frame collect its areas afresh.
    if (!m_backBuffer.exists() || !m_menuChanged)
        return;
    if (m_menuRoot)
        m_backBuffer.paint(m_menuRoot);
    m_backBuffer.restartClip();
    m_menuChanged = false;
}
