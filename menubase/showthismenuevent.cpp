#include "menubase/showthismenuevent.h"

#include "menubase/menuframe.h"

void ShowThisMenuEvent::process()
{
    // The frame checks that the page is still on its stack when the show
    // runs; the page itself is not touched here.
    if (menuFrame)
        menuFrame->showMenuScreen(m_screen);
}
