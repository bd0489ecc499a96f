/*
 * Draws one cursor key as a square button that repeats while held. The width is the scaled row
 * height, and the key is kept from stretching sideways. Painting draws the base button first, then
 * the lines of a chevron, chosen by the direction and the resize flag.
 */
#include "menu/cursorbutton.h"

#include "menubase/menupalette.h"

#include <QLine>
#include <QPainter>

#include <vector>

CursorButton::CursorButton(Widget *parent, Direction direction, bool resize)
    : MenuButton(parent, QString()), m_direction(direction), m_resize(resize)
{
    m_width = menuScale * menuPalette().m_rowHeight;
    m_expandHorizontal = 0;
    m_autoRepeat = true;
}

void CursorButton::paint(QPainter *painter)
{
    MenuButton::paint(painter);
    if (!intersectsClipping(painter))
        return;
    // The inset is a seventh of the width, by integer division. For example, a width of 42 gives d
    // = 6, so every line ends 6 pixels inside the key's edges.
    const int d = m_width / 7;
    const int x0 = getScreenX0();
    const int y0 = getScreenY0();
    const int cx = x0 + m_width / 2;
    const int cy = y0 + m_height / 2;
    const int l = x0 + d;
    const int r = x0 + m_width - d;
    const int t = y0 + d;
    const int b = y0 + m_height - d;
    // One row per direction: the single chevron of a move, the two of a
    // resize (up and left shrink, down and right grow).
    const std::vector<QLine> moves[] = {
        {QLine(l, cy, cx, t), QLine(cx, t, r, cy)},
        {QLine(l, cy, cx, b), QLine(cx, b, r, cy)},
        {QLine(cx, t, l, cy), QLine(l, cy, cx, b)},
        {QLine(cx, t, r, cy), QLine(r, cy, cx, b)},
    };
    const std::vector<QLine> sizes[] = {
        {QLine(l, t, cx, cy - d), QLine(r, t, cx, cy - d), QLine(l, b, cx, cy + d), QLine(r, b, cx, cy + d)},
        {QLine(l, cy - d, cx, t), QLine(r, cy - d, cx, t), QLine(l, cy + d, cx, b), QLine(r, cy + d, cx, b)},
        {QLine(l, t, cx - d, cy), QLine(l, b, cx - d, cy), QLine(r, t, cx + d, cy), QLine(r, b, cx + d, cy)},
        {QLine(l, cy, cx - d, t), QLine(l, cy, cx - d, b), QLine(r, cy, cx + d, t), QLine(r, cy, cx + d, b)},
    };
    painter->setPen(menuPalette().m_textPen);
    // The Direction value indexes the table, so the rows of both tables must stay in the order Up,
    // Down, Left, Right.
    for (const QLine &line : (m_resize ? sizes : moves)[m_direction])
        painter->drawLine(line);
}
