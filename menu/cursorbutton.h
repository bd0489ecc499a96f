#ifndef MENU_CURSORBUTTON_H
#define MENU_CURSORBUTTON_H

#include "menubase/menubutton.h"

// A square key of the view editor's cursor pads, drawn as a chevron: one
// for a move, two for a resize (pointing inwards to shrink, outwards to
// grow). It repeats while held.
class CursorButton : public MenuButton
{
public:
    enum Direction { Up, Down, Left, Right };

    CursorButton(Widget *parent, Direction direction, bool resize);
    void paint(QPainter *painter) override;

    Direction m_direction;
    bool m_resize;
};

#endif
