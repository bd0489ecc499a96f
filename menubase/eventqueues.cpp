/*
 * Implements the locked queues. Posting appends under the mutex. Draining takes one event at a
 * time from the front and runs it unlocked. withdraw removes an object's events from all three
 * queues, and the clear functions swap the queues out so the events are released after the lock is
 * dropped. Press and release throttling rests on two frame counters, which postUnlessBlocked sets
 * and countDownBlocks lowers once per frame.
 */
#include "menubase/eventqueues.h"

#include <QMutexLocker>

#include <algorithm>

namespace {

void withdrawFrom(std::vector<EventPtr> &queue, const void *object)
{
    const auto refers = [object](const EventPtr &event) { return event && event->refersTo(object); };
    queue.erase(std::remove_if(queue.begin(), queue.end(), refers), queue.end());
}

} // namespace

void EventQueues::post(const EventPtr &event)
{
    // Null events are ignored.
    if (!event)
        return;
    QMutexLocker locker(&m_mutex);
    m_events.push_back(event);
}

void EventQueues::postNextFrame(const EventPtr &event)
{
    if (!event)
        return;
    QMutexLocker locker(&m_mutex);
    m_nextFrame.push_back(event);
}

void EventQueues::postInput(const EventPtr &event)
{
    QMutexLocker locker(&m_mutex);
    m_input.push_back(event);
}

void EventQueues::postUnlessBlocked(const EventPtr &event, int &blockFrames)
{
    QMutexLocker locker(&m_mutex);
    // Example: a press arriving at counter 0 is queued and sets the counter to 5. Later presses
    // are dropped until five countDownBlocks calls bring it back to 0. Presses and releases are
    // counted separately.
    if (blockFrames != 0)
        return;
    m_input.push_back(event);
    blockFrames = InputBlockFrames;
}

void EventQueues::postPress(const EventPtr &event)
{
    postUnlessBlocked(event, m_pressBlockFrames);
}

void EventQueues::postRelease(const EventPtr &event)
{
    postUnlessBlocked(event, m_releaseBlockFrames);
}

void EventQueues::blockPressAndRelease()
{
    QMutexLocker locker(&m_mutex);
    // Blocking also restarts a count that is already running.
    m_pressBlockFrames = InputBlockFrames;
    m_releaseBlockFrames = InputBlockFrames;
}

void EventQueues::unblockPressAndRelease()
{
    QMutexLocker locker(&m_mutex);
    m_pressBlockFrames = 0;
    m_releaseBlockFrames = 0;
}

void EventQueues::countDownBlocks()
{
    QMutexLocker locker(&m_mutex);
    if (m_pressBlockFrames > 0)
        --m_pressBlockFrames;
    if (m_releaseBlockFrames > 0)
        --m_releaseBlockFrames;
}

EventPtr EventQueues::takeFront(std::vector<EventPtr> &queue)
{
    QMutexLocker locker(&m_mutex);
    if (queue.empty())
        return EventPtr();
    EventPtr event = std::move(queue.front());
    // Taking from the front keeps first-in, first-out order, including events posted while the
    // queue drains.
    queue.erase(queue.begin());
    return event;
}

void EventQueues::runAll(std::vector<EventPtr> &queue)
{
    // The event runs and is released outside the mutex: its release may
    // delete a widget, whose destructor withdraws its queued events.
    while (EventPtr event = takeFront(queue))
        event->process();
}

void EventQueues::processEvents()
{
    runAll(m_events);
}

void EventQueues::FrameDrain::promoteNextFrame()
{
    // The next-frame events join the queue rather than replace it: an event
    // a menu widget posted from its per-frame hook just now must not be lost.
    QMutexLocker locker(&m_queues.m_mutex);
    std::vector<EventPtr> &events = m_queues.m_events;
    std::vector<EventPtr> &nextFrame = m_queues.m_nextFrame;
    // Example: two events still in m_events and one waiting for the next frame make three, with
    // the next-frame event last.
    events.insert(events.end(), nextFrame.begin(), nextFrame.end());
    nextFrame.clear();
}

void EventQueues::withdraw(const void *object)
{
    // A null object refers to nothing, so there is nothing to withdraw.
    if (!object)
        return;
    QMutexLocker locker(&m_mutex);
    withdrawFrom(m_input, object);
    withdrawFrom(m_events, object);
    withdrawFrom(m_nextFrame, object);
}

void EventQueues::clear()
{
    std::vector<EventPtr> events;
    std::vector<EventPtr> nextFrame;
    std::vector<EventPtr> input;
    {
        QMutexLocker locker(&m_mutex);
        events.swap(m_events);
        nextFrame.swap(m_nextFrame);
        input.swap(m_input);
    }
    // The events are released here, outside the lock, so that one whose
    // release withdraws others finds the queues whole.
}

void EventQueues::clearEventsAndInput()
{
    std::vector<EventPtr> events;
    std::vector<EventPtr> input;
    {
        QMutexLocker locker(&m_mutex);
        // As in clear, the swapped-out events are released when the locals go out of scope, after
        // the lock.
        events.swap(m_events);
        input.swap(m_input);
    }
}

size_t EventQueues::queuedEvents() const
{
    QMutexLocker locker(&m_mutex);
    return m_events.size();
}

size_t EventQueues::queuedNextFrame() const
{
    QMutexLocker locker(&m_mutex);
    return m_nextFrame.size();
}

size_t EventQueues::queuedInput() const
{
    QMutexLocker locker(&m_mutex);
    return m_input.size();
}
