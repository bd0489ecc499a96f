/*
 * Tests how the Instruments application runs each frame: it drains posted events, polls its
 * timers, delivers queued input to widgets and keeps the next-frame events for the frame after.
 * Small helpers turn lambdas into events and timers. Pad records each press, release and key it
 * receives, and logEvent stamps each entry with the frame number, so a test can check both the
 * order and the frame in which things ran. Further tests cover withdrawing a deleted sender's
 * events, the rule that blocks repeated presses, menu mode, button areas and the firmware version
 * taken from a tag.
 */
#include "application/inputevent.h"
#include "menubase/timer.h"
#include "support/corefixture.h"
#include "view/widget.h"

#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <thread>

namespace {

class LambdaEvent : public Event
{
public:
    explicit LambdaEvent(std::function<void()> run) : m_run(std::move(run)) {}
    // The queue calls process when it runs the event, so the lambda runs on the frame's thread at
    // that point.
    void process() override { m_run(); }
    std::function<void()> m_run;
};

EventPtr lambdaEvent(std::function<void()> run)
{
    return std::make_shared<LambdaEvent>(std::move(run));
}

class LambdaTimer : public Timer
{
public:
    LambdaTimer(int intervalMs, std::function<void()> run) : Timer(intervalMs), m_run(std::move(run)) {}
    // The application calls onTimer when the interval given to the Timer base has passed.
    void onTimer() override { m_run(); }
    std::function<void()> m_run;
};

// A widget that takes presses inside itself and records what it got.
class Pad : public Widget
{
public:
    Pad(const std::string &name, int x, int y, int w, int h, Widget *parent, std::vector<std::string> &log)
        : Widget(x, y, w, h, parent), m_name(name), m_log(log)
    {
    }
    bool mousePressed(int x, int y) override
    {
        // A press outside the pad goes to Widget's own handling, whose result tells the caller
        // whether the press was taken; this lets a lower sibling receive it.
        if (!isInside(x, y))
            return Widget::mousePressed(x, y);
        m_log.push_back(m_name + " pressed " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
    bool mouseReleased(int x, int y) override
    {
        // Every release handed to the pad is logged, wherever it lands.
        m_log.push_back(m_name + " released");
        return Widget::mouseReleased(x, y);
    }
    bool keyPressed(int key) override
    {
        m_log.push_back(m_name + " key " + std::to_string(key));
        return true;
    }
    std::string m_name;
    // Points into the test's log, which must outlive the pad.
    std::vector<std::string> &m_log;
};

class EventQueueTest : public CoreFixture
{
protected:
    EventPtr logEvent(const std::string &text)
    {
        // The frame number is read when the event runs, not when it is posted; text is captured by
        // value because the event outlives the call.
        return lambdaEvent([this, text] { m_log.push_back(text + "@" + std::to_string(m_frames)); });
    }

    void sendMouse(QWidget &target, QEvent::Type type, int x, int y)
    {
        QMouseEvent event(type, QPointF(x, y), Qt::LeftButton,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the event synchronously, so its input has been posted before the next
        // runFrames.
        QApplication::sendEvent(&target, &event);
    }
};

} // namespace

TEST_F(EventQueueTest, OrderAcrossTheThreeQueuesWithinAFrameAndOneFrameOfDelay)
{
    // Frame numbers in the log count flipped frames before the run: @0 is the
    // first frame.
    LambdaTimer timer(0, [this] { m_app->postEvent(logEvent("timer's event")); });
    m_app->addTimer(&timer);
    m_app->postKeyPressed(7);
    // The key is posted before the root widget exists, yet it still reaches the pad, because input
    // is delivered only while the frame runs.
    instrumentRootWidget = new Pad("root", 0, 0, width, height, nullptr, m_log);
    m_app->postEventNextFrame(logEvent("next frame"));
    m_app->postEvent(lambdaEvent([this] {
        m_log.push_back("first@" + std::to_string(m_frames));
        m_app->postEvent(logEvent("posted in the drain"));
        m_app->postEventNextFrame(logEvent("posted for the next frame"));
    }));
    runFrames(1);
    // The timer is removed after one frame, so it posts exactly one event.
    m_app->removeTimer(&timer);
    runFrames(2);
    delete instrumentRootWidget.load();
    const std::vector<std::string> expected = {
        "first@0", "posted in the drain@0", "timer's event@0", "root key 7",
        "next frame@1", "posted for the next frame@1",
    };
    // Within frame 0 the order is: the events posted beforehand, then any event posted while
    // draining, then the timer's events, then input. Next-frame events, including one posted
    // during the drain, run in frame 1.
    EXPECT_EQ(m_log, expected);
}

TEST_F(EventQueueTest, ThreeTimersPostingEventsAllRunInTheSameFrame)
{
    std::vector<std::unique_ptr<LambdaTimer>> timers;
    for (int i = 0; i < 3; ++i) {
        timers.push_back(std::make_unique<LambdaTimer>(
            100, [this, i] { m_app->postEvent(logEvent("timer " + std::to_string(i))); }));
        m_app->addTimer(timers.back().get());
    }
    runFrames(8);
    // At sixty frames a second, 100 ms is reached at frame 6 (6 × 16.7 ms). All three timers fire
    // in that poll, and each of their events runs in that same frame.
    EXPECT_EQ(m_log, (std::vector<std::string>{"timer 0@6", "timer 1@6", "timer 2@6"}));
}

TEST_F(EventQueueTest, OneSecondTimerAtSixtyFramesPerSecondFiresEverySixtiethOrSixtyFirstFrame)
{
    std::vector<int64_t> fired;
    LambdaTimer timer(1000, [&] { fired.push_back(m_frames); });
    m_app->addTimer(&timer);
    // 601 frames span a little over ten seconds, which gives exactly ten firings.
    runFrames(60 * 10 + 1);
    ASSERT_EQ(fired.size(), 10u);
    for (size_t i = 1; i < fired.size(); ++i) {
        const int64_t gap = fired[i] - fired[i - 1];
        EXPECT_TRUE(gap == 60 || gap == 61) << "gap " << gap;
    }

    // A stall of 5 s: one call, no burst, and the period restarts from then.
    clockNow() += 5000000;
    const size_t before = fired.size();
    runFrames(1);
    EXPECT_EQ(fired.size(), before + 1);
    const int64_t restart = fired.back();
    runFrames(59);
    EXPECT_EQ(fired.size(), before + 1);
    runFrames(2);
    EXPECT_EQ(fired.size(), before + 2);
    // After the stall the timer fires once, not five times, and its next firing comes a full
    // period after the late one.
    EXPECT_TRUE(fired.back() - restart == 60 || fired.back() - restart == 61);
}

TEST_F(EventQueueTest, TimerArithmeticDoesNotOverflowForLongIntervals)
{
    // 40 minutes is more than 2^31 microseconds.
    int calls = 0;
    // 40 minutes is 2 400 000 000 µs, which is above 2^31 (about 2 147 000 000).
    LambdaTimer timer(40 * 60 * 1000, [&] { ++calls; });
    m_app->addTimer(&timer);
    clockNow() += int64_t(39) * 60 * 1000000;
    runFrames(1);
    EXPECT_EQ(calls, 0);
    // 39 min plus 61 s is 40 min 1 s, just past the interval, so the timer fires exactly once.
    clockNow() += int64_t(61) * 1000000;
    runFrames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(EventQueueTest, RemoveTimerTakesOnlyTheFirstEntryAndADeletedTimerIsNeverPolled)
{
    int calls = 0;
    auto timer = std::make_unique<LambdaTimer>(0, [&] { ++calls; });
    m_app->addTimer(timer.get());
    // Adding the same timer twice gives two entries, and removeTimer drops only one of them.
    m_app->addTimer(timer.get());
    m_app->removeTimer(timer.get());
    EXPECT_EQ(m_app->timers().count(), 1u);
    // Removing nullptr changes nothing.
    m_app->removeTimer(nullptr);
    EXPECT_EQ(m_app->timers().count(), 1u);
    runFrames(1);
    EXPECT_EQ(calls, 1);
    // Destroying the timer removes its remaining entry, so the next frame polls nothing freed.
    timer.reset();
    EXPECT_EQ(m_app->timers().count(), 0u);
    runFrames(1);
}

// The queue mutex is free while an event or a timer runs: another thread
// can post in the meantime (it would block forever if the frame held it).
bool queueMutexIsFree(Instruments &app)
{
    bool free = false;
    // The probe runs on a second thread, as a poster on another thread would, and the thread is
    // joined before its result is read.
    std::thread other([&] {
        free = app.queueMutex()->tryLock();
        if (free)
            app.queueMutex()->unlock();
    });
    other.join();
    return free;
}

TEST_F(EventQueueTest, EventsAndTimersRunWithoutTheQueueMutex)
{
    std::vector<bool> free;
    m_app->postEvent(lambdaEvent([&] { free.push_back(queueMutexIsFree(*m_app)); }));
    LambdaTimer timer(0, [&] { free.push_back(queueMutexIsFree(*m_app)); });
    m_app->addTimer(&timer);
    runFrames(1);
    EXPECT_EQ(free, (std::vector<bool>{true, true}));
}

TEST_F(EventQueueTest, ATimerMayDeleteItselfAndAnotherAndAddAThird)
{
    std::unique_ptr<LambdaTimer> second;
    std::unique_ptr<LambdaTimer> third;
    // During its poll, the first timer adds a third timer and frees the second timer and itself.
    // The second timer never logs, and the third waits until the next frame.
    std::unique_ptr<LambdaTimer> first = std::make_unique<LambdaTimer>(0, [&] {
        m_log.push_back("first");
        third = std::make_unique<LambdaTimer>(0, [&] { m_log.push_back("third"); });
        m_app->addTimer(third.get());
        second.reset();
        first.reset();
    });
    second = std::make_unique<LambdaTimer>(0, [&] { m_log.push_back("second"); });
    m_app->addTimer(first.get());
    m_app->addTimer(second.get());
    runFrames(1);
    // The third timer joined after the poll began: it runs from the next frame.
    EXPECT_EQ(m_log, (std::vector<std::string>{"first"}));
    runFrames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"first", "third"}));
}

TEST_F(EventQueueTest, AnEventMayDeleteTheSenderOfTheEventsQueuedBehindIt)
{
    auto *sender = new Widget(0, 0, 5, 5, nullptr);
    m_app->postEvent(lambdaEvent([&] {
        m_log.push_back("deleting");
        // Deleting the sender withdraws the queued event behind this one. An event posted
        // afterwards with no sender still runs in this same frame.
        delete sender;
        m_app->postEvent(logEvent("posted after"));
    }));
    EventPtr behind = logEvent("must not run");
    behind->m_sender = sender;
    m_app->postEvent(behind);
    runFrames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"deleting", "posted after@0"}));
}

TEST_F(EventQueueTest, DeletingASenderWithdrawsItsEventsFromAllThreeQueues)
{
    auto *sender = new Widget(0, 0, 5, 5, nullptr);
    // Member pointers post one event to each of the two event queues, and the input queue gets one
    // through eventQueues().
    for (auto post : {&Instruments::postEvent, &Instruments::postEventNextFrame}) {
        EventPtr event = logEvent("must not run");
        event->m_sender = sender;
        (m_app.get()->*post)(event);
    }
    EventPtr input = std::make_shared<KeyPressedEvent>(1);
    input->m_sender = sender;
    m_app->eventQueues().postInput(input);
    m_app->postEvent(logEvent("other"));
    delete sender;
    // The withdrawal happens in the widget's destructor, so the queues are already empty before
    // any frame runs.
    EXPECT_EQ(m_app->eventQueues().queuedInput(), 0u);
    EXPECT_EQ(m_app->eventQueues().queuedNextFrame(), 0u);
    runFrames(3);
    EXPECT_EQ(m_log, (std::vector<std::string>{"other@0"}));
}

TEST_F(EventQueueTest, AnEventHoldingTheLastReferenceToASenderIsReleasedWithTheApplication)
{
    // Releasing the first event deletes the widget, whose destructor
    // withdraws the widget's own events from the queues being emptied.
    auto sender = std::make_shared<Widget>(0, 0, 5, 5, nullptr);
    // The lambda holds a copy of the shared pointer, which keeps the widget alive for as long as
    // the event is queued.
    m_app->postEvent(lambdaEvent([sender] {}));
    for (auto post : {&Instruments::postEvent, &Instruments::postEventNextFrame}) {
        for (int i = 0; i < 3; ++i) {
            EventPtr event = logEvent("must not run");
            event->m_sender = sender.get();
            (m_app.get()->*post)(event);
        }
    }
    sender.reset();
    // Tearing down the application releases that event, which frees the widget in the middle of
    // emptying the queues. Its destructor then withdraws its six events, so none of them runs.
    m_app.reset();
    EXPECT_TRUE(m_log.empty());
}

TEST_F(EventQueueTest, PressesWithinFiveFramesQueueOnceUnlessAMoveClearsTheBlock)
{
    QWidget window;
    instrumentRootWidget = new Pad("pad", 0, 0, width, height, nullptr, m_log);
    sendMouse(window, QEvent::MouseButtonPress, 3, 4);
    // A second press in the same frame falls inside the five-frame block, so it is dropped.
    sendMouse(window, QEvent::MouseButtonPress, 5, 6);
    runFrames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"pad pressed 3,4"}));
    EXPECT_TRUE(touchDown);

    sendMouse(window, QEvent::MouseButtonPress, 7, 8);
    // The press at 7,8 is still blocked, one frame after 3,4. The move clears the block, so the
    // press at 9,10 is queued together with its release.
    sendMouse(window, QEvent::MouseMove, 7, 8);
    sendMouse(window, QEvent::MouseButtonPress, 9, 10);
    sendMouse(window, QEvent::MouseButtonRelease, 9, 10);
    runFrames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"pad pressed 3,4", "pad pressed 9,10", "pad released"}));
    EXPECT_FALSE(touchDown);
    EXPECT_EQ(m_app->controlbar().touchActivityFrames(), 119);

    // Five frames after a press the block has run out.
    runFrames(5);
    m_log.clear();
    sendMouse(window, QEvent::MouseButtonPress, 1, 1);
    // The press at 1,1 is accepted. Four frames later 2,2 is still blocked, and at five frames 3,3
    // is accepted.
    runFrames(4);
    sendMouse(window, QEvent::MouseButtonPress, 2, 2);
    runFrames(1);
    sendMouse(window, QEvent::MouseButtonPress, 3, 3);
    runFrames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"pad pressed 1,1", "pad pressed 3,3"}));
    delete instrumentRootWidget.load();
}

TEST_F(EventQueueTest, InputReachesTheTopmostAcceptingWidgetAndTheReleaseReachesAll)
{
    QWidget window;
    auto *root = new Widget(0, 0, width, height, nullptr);
    new Pad("low", 0, 0, 20, 20, root, m_log);
    new Pad("high", 10, 10, 20, 20, root, m_log);
    auto *hidden = new Pad("hidden", 0, 0, 40, 20, root, m_log);
    hidden->setVisible(false);
    instrumentRootWidget = root;
    // 15,15 lies inside both pads. The pad added later, high, is topmost and takes the press. The
    // hidden pad covers the point as well but receives nothing.
    sendMouse(window, QEvent::MouseButtonPress, 15, 15);
    sendMouse(window, QEvent::MouseButtonRelease, 15, 15);
    runFrames(1);
    // Without this move, the press at 5,5 would fall inside the five-frame block of the press at
    // 15,15.
    sendMouse(window, QEvent::MouseMove, 5, 5);
    sendMouse(window, QEvent::MouseButtonPress, 5, 5);
    runFrames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"high pressed 15,15", "high released", "low released",
                                               "low pressed 5,5"}));
    delete root;
}

TEST_F(EventQueueTest, QueuedInputGoesToTheMenuInMenuModeAndIsDroppedWithoutAScreen)
{
    auto *menu = new Pad("menu", 0, 0, width, height, nullptr, m_log);
    auto *screen = new Pad("screen", 0, 0, width, height, nullptr, m_log);
    menuRootWidget = menu;
    instrumentRootWidget = screen;
    // In menu mode, queued input goes to the menu root instead of the instrument root.
    m_app->showNewMenu(true);
    m_app->postMousePressed(1, 1);
    m_app->postKeyPressed(3);
    runFrames(1);
    m_app->showNewMenu(false);
    // With menu mode off and no instrument root, key 4 is dropped and nothing is logged.
    instrumentRootWidget = nullptr;
    m_app->postKeyPressed(4);
    runFrames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"menu pressed 1,1", "menu key 3"}));
    delete menu;
    delete screen;
}

namespace {

// A menu widget that posts one event from its per-frame hook.
class PostingMenu : public Widget
{
public:
    PostingMenu(Instruments &app, EventPtr event) : Widget(0, 0, 10, 10, nullptr), m_app(app), m_event(event) {}
    void onMenuVSync() override
    {
        if (m_event)
            m_app.postEvent(m_event);
        // Reset after posting, so only the first frame posts anything.
        m_event.reset();
    }
    Instruments &m_app;
    EventPtr m_event;
};

} // namespace

TEST_F(EventQueueTest, AnEventPostedFromAMenuWidgetsFrameHookRunsInTheNextFrame)
{
    PostingMenu menu(*m_app, logEvent("from the menu"));
    menuRootWidget = &menu;
    m_app->showNewMenu(true);
    m_app->postEventNextFrame(logEvent("next frame"));
    runFrames(2);
    // The hook runs after the frame has drained its events, so its event runs in frame 1, ahead of
    // the next-frame event.
    EXPECT_EQ(m_log, (std::vector<std::string>{"from the menu@1", "next frame@1"}));
}

TEST_F(EventQueueTest, ButtonAreasIncludeTheirLastPixelAndEverythingCountsInMenuMode)
{
    int owner = 0;
    // Owner, x, y, width, height: the area covers x 10 to 39 and y 20 to 59, so 40 and 60 lie just
    // outside it.
    m_app->addButtonArea(&owner, 10, 20, 30, 40);
    struct Case
    {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{10, 20, true}, {39, 59, true}, {40, 20, false}, {10, 60, false}, {9, 20, false}};
    for (const Case &c : cases)
        EXPECT_EQ(m_app->isInButtonArea(c.x, c.y), c.inside) << c.x << "," << c.y;
    m_app->addButtonArea(&owner, 0, 0, 1, 1);
    EXPECT_FALSE(m_app->isInButtonArea(10, 20)) << "a new rectangle replaces the owner's old one";
    m_app->showNewMenu(true);
    // In menu mode every point counts as inside a button area.
    EXPECT_TRUE(m_app->isInButtonArea(400, 400));
    m_app->showNewMenu(false);
    m_app->removeButtonArea(&owner);
    EXPECT_FALSE(m_app->isInButtonArea(0, 0));
}

TEST(InstrumentsVersion, TagsGiveTheFirmwareVersion)
{
    struct Case
    {
        const char *tag;
        const char *version;
    };
    // The firmware prefix becomes "KV5_" with the dashes of the number turned into dots. An empty
    // keyword gives an empty version, and any other text passes through unchanged.
    const Case cases[] = {
        {"$Name: zav-kv5-fw-1-62 $", "KV5_1.62"},
        {"$Name: zav-kv5-fw-2-0-1 $", "KV5_2.0.1"},
        {"$Name:  $", ""},
        {"$Name: release $", "release"},
        {"plain", "plain"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Instruments::versionFromTag(c.tag).toStdString(), c.version) << c.tag;
    EXPECT_EQ(Instruments::getVersion().toStdString(), "KV5_1.62");
}
