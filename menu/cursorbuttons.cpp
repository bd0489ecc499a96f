/*
 * Lays out a cursor pad with zero margins: a subtitle above one horizontal row of three columns.
 * The left key and the right key are each centred vertically between two spacers, and the middle
 * column stacks up over down.
 */
#include "menu/cursorbuttons.h"

#include "menubase/layout.h"
#include "menubase/spacer.h"
#include "menubase/subtitle.h"

namespace {

Group *newColumn(Widget *parent)
{
    auto *column = new Group(parent);
    column->setLayout(new VerticalLayout(0, 0, 0, 0));
    return column;
}

// A key between two spacers, so that it sits at the middle of its column.
CursorButton *centredKey(Widget *parent, CursorButton::Direction direction, bool resize)
{
    Group *column = newColumn(parent);
    new ExpandingSpacer(column);
    auto *key = new CursorButton(column, direction, resize);
    new ExpandingSpacer(column);
    return key;
}

} // namespace

CursorButtons::CursorButtons(Widget *parent, const QString &title, bool resize) : Group(parent)
{
    setLayout(new VerticalLayout(0, 0, 0, 0));
    new Subtitle(this, title);
    auto *row = new Group(this);
    row->setLayout(new HorizontalLayout(0, 0, 0, 0));
    m_left = centredKey(row, CursorButton::Left, resize);
    // The middle column has no spacers, so up and down sit touching, and the centred side keys
    // line up with the seam between them.
    Group *middle = newColumn(row);
    m_up = new CursorButton(middle, CursorButton::Up, resize);
    m_down = new CursorButton(middle, CursorButton::Down, resize);
    m_right = centredKey(row, CursorButton::Right, resize);
}
