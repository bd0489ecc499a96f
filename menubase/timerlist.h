#ifndef MENUBASE_TIMERLIST_H
#define MENUBASE_TIMERLIST_H

#include <QRecursiveMutex>

#include <cstddef>
#include <vector>

class Timer;

// The periodic timers that the frame loop polls once per frame, in list
// order; not owned. The list shares the event queues' mutex; timer
// callbacks run outside it and may add or remove timers.
class TimerList
{
public:
    explicit TimerList(QRecursiveMutex *mutex) : m_mutex(mutex) {}
    TimerList(const TimerList &) = delete;
    TimerList &operator=(const TimerList &) = delete;

    void add(Timer *timer);
    // Takes out the first entry of the timer; nothing when it has none.
    void remove(Timer *timer);
    // Takes out every entry of a timer that is being deleted.
    void forget(Timer *timer);
    void clear();
    size_t count();

    // Polls every timer of the list as it stood when the poll began, each
    // only while it is still registered; no lock is held while a timer runs.
    void pollAll();
    // The due test of one timer: it fires at most once per call, and after a
    // stall of more than one period it restarts its period instead of
    // catching up.
    static void poll(Timer *timer);

private:
    bool isRegistered(Timer *timer) const;

    QRecursiveMutex *m_mutex;
    std::vector<Timer *> m_timers;
};

#endif
