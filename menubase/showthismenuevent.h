#ifndef MENUBASE_SHOWTHISMENUEVENT_H
#define MENUBASE_SHOWTHISMENUEVENT_H

#include "menubase/event.h"

class MenuScreen;

// Asks the menu frame to show a page again (a rebuild of the page).
class ShowThisMenuEvent : public Event
{
public:
    explicit ShowThisMenuEvent(MenuScreen *screen) : m_screen(screen) {}
    void process() override;

    MenuScreen *m_screen;
};

#endif
