#ifndef MENUBASE_TIMERREGISTRY_H
#define MENUBASE_TIMERREGISTRY_H

#include "utility/installable.h"

class Timer;

// The list of timers that the frame loop polls once per frame. The
// application object installs itself while it exists.
class TimerRegistry : public Installable<TimerRegistry>
{
public:
    virtual ~TimerRegistry() = default;

    virtual void addTimer(Timer *timer) = 0;
    // Takes out the first entry of the timer.
    virtual void removeTimer(Timer *timer) = 0;
    // Takes out every entry of a timer that is being deleted.
    virtual void forgetTimer(Timer *timer) = 0;
};

#endif
