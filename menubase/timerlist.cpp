#include "menubase/timerlist.h"

#include "menubase/timer.h"

#include <QMutexLocker>

#include <algorithm>

void TimerList::add(Timer *timer)
{
    QMutexLocker locker(m_mutex);
    m_timers.push_back(timer);
}

void TimerList::remove(Timer *timer)
{
    QMutexLocker locker(m_mutex);
    const auto it = std::find(m_timers.begin(), m_timers.end(), timer);
    if (it != m_timers.end())
        m_timers.erase(it);
}

void TimerList::forget(Timer *timer)
{
    QMutexLocker locker(m_mutex);
    m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), timer), m_timers.end());
}

void TimerList::clear()
{
    QMutexLocker locker(m_mutex);
    m_timers.clear();
}

size_t TimerList::count()
{
    QMutexLocker locker(m_mutex);
    return m_timers.size();
}

void TimerList::pollAll()
{
    // Polled from a snapshot, outside the mutex: a callback may add or
    // remove timers, or delete itself or another timer. A timer taken out
    // of the list meanwhile is skipped.
    std::vector<Timer *> snapshot;
    {
        QMutexLocker locker(m_mutex);
        snapshot = m_timers;
    }
    for (Timer *timer : snapshot) {
        if (isRegistered(timer))
            poll(timer);
    }
}

bool TimerList::isRegistered(Timer *timer) const
{
    QMutexLocker locker(m_mutex);
    return std::find(m_timers.begin(), m_timers.end(), timer) != m_timers.end();
}

void TimerList::poll(Timer *timer)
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
