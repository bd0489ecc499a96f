#ifndef MENUBASE_TIMER_H
#define MENUBASE_TIMER_H

#include "utility/profile.h"

// A periodic callback, polled once per frame by the application. Subclasses
// register with TimerRegistry::addTimer and unregister with
// TimerRegistry::removeTimer; a timer still registered when it is deleted
// takes itself out of the list, so the frame loop never polls a dead timer.
class Timer : public Profile
{
public:
    explicit Timer(int intervalMs) : m_interval(intervalMs) {}
    ~Timer() override;
    virtual void onTimer() = 0;
    // Moves the start of the running period on by `microseconds`.
    void advanceStart(int64_t microseconds) { m_start += microseconds; }

    int m_interval;
};

#endif
