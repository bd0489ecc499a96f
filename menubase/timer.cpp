/*
 * When a timer is destroyed, the installed registry, if there is one, forgets every entry of it.
 */
#include "menubase/timer.h"

#include "menubase/timerregistry.h"

Timer::~Timer()
{
    if (TimerRegistry *registry = TimerRegistry::instance())
        registry->forgetTimer(this);
}
