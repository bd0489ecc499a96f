#ifndef MENU_CLOCKTIMER_H
#define MENU_CLOCKTIMER_H

#include "menubase/timer.h"

class SystemMenu;

// Ticks the system page's clock every 500 ms.
class ClockTimer : public Timer
{
public:
    explicit ClockTimer(SystemMenu *menu);

    void onTimer() override;

    SystemMenu *m_menu;
};

#endif
