/*
 * Checks EventProcessor and the bench's event queue. A processor holds a list of events, and each
 * signal posts all of them to run in the next frame, in list order, with the signal's sender
 * stored on each event. The tests check what happens when one event is shared by two processors,
 * and that events are dropped when their sender or their bound object is destroyed. They also
 * check that clearing a processor leaves an event that is already queued to run, kept alive by the
 * queue's reference.
 */
#include "menufixture.h"

#include "menubase/event.h"
#include "menubase/eventprocessor.h"
#include "view/widget.h"

namespace {

// A class that binds its member functions the way the system's classes do.
class Recorder
{
public:
    using RecorderEvent = MemberEvent<Recorder>;
    using RecorderIntEvent = MemberIntEvent<Recorder>;

    explicit Recorder(std::vector<std::string> &log) : m_log(log) {}
    // Before the Recorder dies, its pending events are removed from the bench, so none of them is
    // called on a destroyed object.
    ~Recorder() { MenuBench::current()->removeEventsOfObject(this); }
    void plain() { m_log.push_back("plain"); }
    void number(int value) { m_log.push_back("number " + std::to_string(value)); }

    std::vector<std::string> &m_log;
};

// Senders seen by recordSender, in the order the events ran; cleared before each test.
std::vector<Widget *> seenSenders;

void recordSender(Event *event)
{
    seenSenders.push_back(event->m_sender);
}

class EventTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        seenSenders.clear();
    }
};

} // namespace

TEST_F(EventTest, ProcessorPostsEveryListedEventOncePerSignalAndNothingRunsBeforeTheFrame)
{
    Recorder recorder(m_log);
    EventProcessor processor;
    // A signal on an empty processor posts nothing.
    processor.signal(nullptr);
    runFrames(1);
    EXPECT_TRUE(m_log.empty());

    EventPtr plain = Recorder::RecorderEvent::createEvent(&recorder, &Recorder::plain);
    processor.addEvent(plain);
    processor.addEvent(Recorder::RecorderIntEvent::createIntEvent(&recorder, &Recorder::number, 3));
    // The same event added twice is posted twice for each signal.
    processor.addEvent(plain);
    processor.signal(nullptr);
    processor.signal(nullptr);
    // Signals only queue the postings; nothing runs until a frame is stepped.
    EXPECT_TRUE(m_log.empty());
    runFrames(1);
    const std::vector<std::string> once = {"plain", "number 3", "plain"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(m_log, twice);
    runFrames(1);
    // Each signal posts the list once: two signals give six entries, and another frame adds none.
    EXPECT_EQ(m_log.size(), 6u) << "the list stays; nothing is posted without a new signal";
}

TEST_F(EventTest, EveryRunSeesTheSenderOfTheLastSignal)
{
    Widget first(0, 0, 10, 10, nullptr);
    Widget second(0, 0, 10, 10, nullptr);
    // The two processors share one event object, so the sender stored on it is shared too.
    EventPtr event = createCallEvent(&recordSender);
    EventProcessor a;
    EventProcessor b;
    a.addEvent(event);
    b.addEvent(event);
    a.signal(&first);
    // The second signal overwrites the stored sender before the frame, so both queued runs see
    // &second.
    b.signal(&second);
    runFrames(1);
    EXPECT_EQ(seenSenders, (std::vector<Widget *>{&second, &second}));

    seenSenders.clear();
    a.signal(nullptr);
    runFrames(1);
    EXPECT_EQ(seenSenders, (std::vector<Widget *>{nullptr}));
}

TEST_F(EventTest, EventOfADestroyedSenderNeverRuns)
{
    EventProcessor processor;
    processor.addEvent(createCallEvent(&recordSender));
    auto *sender = new Widget(0, 0, 10, 10, nullptr);
    processor.signal(sender);
    // Deleting the sender cancels its queued posting, so the event never runs, even over two
    // frames.
    delete sender;
    runFrames(2);
    EXPECT_TRUE(seenSenders.empty());
}

TEST_F(EventTest, EventOfADestroyedObjectNeverRunsThoughItHasNoSender)
{
    // An action signals with a null sender; the event still calls its object.
    auto recorder = std::make_unique<Recorder>(m_log);
    EventProcessor processor;
    // The event is bound to the recorder and the signal's sender is null, so only the recorder's
    // destruction can cancel it.
    processor.addEvent(Recorder::RecorderEvent::createEvent(recorder.get(), &Recorder::plain));
    processor.signal(nullptr);
    m_bench.postEventNextFrame(Recorder::RecorderIntEvent::createIntEvent(recorder.get(), &Recorder::number, 1));
    // Resetting the recorder runs its destructor, which removes both the processor's posting and
    // the directly posted int event.
    recorder.reset();
    runFrames(3);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(EventTest, ClearingAProcessorDoesNotCancelAQueuedPosting)
{
    Recorder recorder(m_log);
    EventProcessor processor;
    std::weak_ptr<Event> watch;
    {
        EventPtr event = Recorder::RecorderEvent::createEvent(&recorder, &Recorder::plain);
        watch = event;
        // After this block the processor's list holds the only reference, apart from the weak
        // watch.
        processor.addEvent(event);
    }
    processor.signal(nullptr);
    // Clearing drops the processor's reference, but the posting queued by the signal holds its
    // own.
    processor.clear();
    EXPECT_FALSE(watch.expired()) << "the queued posting keeps the event alive";
    runFrames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"plain"}));
    EXPECT_TRUE(watch.expired()) << "the last reference went with the run";
}
