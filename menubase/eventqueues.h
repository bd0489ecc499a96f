#ifndef MENUBASE_EVENTQUEUES_H
#define MENUBASE_EVENTQUEUES_H

#include "menubase/event.h"

#include <QMutexLocker>
#include <QRecursiveMutex>

#include <cstddef>
#include <vector>

// The application's three queues of deferred commands under one recursive
// mutex: the events of the next drain, the events of the frame after, and
// the queued touch and key input. Posting is allowed from any thread; the
// frame loop drains them on the GUI thread with the mutex held, and the
// events it runs may post again. A press (release) is queued only when none
// was queued in the last InputBlockFrames frames.
class EventQueues
{
public:
    // The frames after a queued press (release), or after a block, in which
    // further presses (releases) are dropped.
    static constexpr int InputBlockFrames = 5;

    // The frame loop's steps over the queues. No lock is held while an event
    // runs: each event is taken from the front of its queue under the mutex
    // and run after the mutex is released, so an event may post, withdraw or
    // delete (its own sender included) without running under a lock that it
    // takes again.
    class FrameDrain
    {
    public:
        explicit FrameDrain(EventQueues &queues) : m_queues(queues) {}

        size_t queuedEvents() const { return m_queues.queuedEvents(); }
        bool hasInput() const { return m_queues.queuedInput() > 0; }
        // Runs the event queue until it is empty, events posted meanwhile
        // included.
        void processEvents() { m_queues.runAll(m_queues.m_events); }
        // The events for the frame after join the event queue.
        void promoteNextFrame();
        void runInput() { m_queues.runAll(m_queues.m_input); }

    private:
        EventQueues &m_queues;
    };

    EventQueues() = default;
    EventQueues(const EventQueues &) = delete;
    EventQueues &operator=(const EventQueues &) = delete;

    // The application's queueMutex. Lock order: after the paint mutex,
    // before the hardware mutex.
    QRecursiveMutex *mutex() { return &m_mutex; }

    void post(const EventPtr &event);
    void postNextFrame(const EventPtr &event);
    void postInput(const EventPtr &event);
    void postPress(const EventPtr &event);
    void postRelease(const EventPtr &event);
    // Drops presses and releases for the next InputBlockFrames frames.
    void blockPressAndRelease();
    void unblockPressAndRelease();
    // Once per frame: one frame of the blocks has passed.
    void countDownBlocks();

    // Runs the event queue until it is empty, events posted meanwhile
    // included.
    void processEvents();
    // Withdraws every queued event that refers to `object`.
    void withdraw(const void *object);
    // Releases every queued event.
    void clear();
    // Releases the queued events and input; what waits for the next frame
    // stays.
    void clearEventsAndInput();

    size_t queuedEvents() const;
    size_t queuedNextFrame() const;
    size_t queuedInput() const;

private:
    // Takes the front event of `queue` under the mutex; null when empty.
    EventPtr takeFront(std::vector<EventPtr> &queue);
    void runAll(std::vector<EventPtr> &queue);
    void postUnlessBlocked(const EventPtr &event, int &blockFrames);

    mutable QRecursiveMutex m_mutex;
    std::vector<EventPtr> m_events;
    std::vector<EventPtr> m_nextFrame;
    std::vector<EventPtr> m_input;
    int m_pressBlockFrames = 0;
    int m_releaseBlockFrames = 0;
};

#endif
