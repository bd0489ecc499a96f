#include "menubase/timer.h"

#include "application/instruments.h"

Timer::~Timer()
{
    if (instrumentsApp)
        instrumentsApp->forgetTimer(this);
}
