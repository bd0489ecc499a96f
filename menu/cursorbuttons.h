#ifndef MENU_CURSORBUTTONS_H
#define MENU_CURSORBUTTONS_H

#include "menu/cursorbutton.h"
#include "menubase/group.h"

#include <QString>

// A titled pad of four cursor keys: up and down in the middle column, left
// and right beside them.
class CursorButtons : public Group
{
public:
    CursorButtons(Widget *parent, const QString &title, bool resize);

    CursorButton *m_up;
    CursorButton *m_down;
    CursorButton *m_left;
    CursorButton *m_right;
};

#endif
