/*
 * Drives the system page's clock by calling its onTick on every 500 ms timer tick.
 */
#include "menu/clocktimer.h"

#include "menu/systemmenu.h"

namespace {

const int tickMs = 500;

} // namespace

ClockTimer::ClockTimer(SystemMenu *menu) : Timer(tickMs), m_menu(menu) {}

void ClockTimer::onTimer()
{
    m_menu->onTick();
}
