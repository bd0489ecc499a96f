#include "menubase/buttongroup.h"

#include "menubase/menupalette.h"

#include <QPainter>

ButtonGroup::ButtonGroup(Widget *parent) : Group(parent), m_color(menuPalette().m_labelColor) {}

void ButtonGroup::paint(QPainter *painter)
{
    const QPainterPath path = roundedOutline(getScreenX0(), getScreenY0(), getWidth(), getHeight(),
                                             menuPalette().m_cornerRadius * menuScale / 2);
    painter->setPen(m_color);
    painter->fillPath(path, m_color);
    painter->strokePath(path, QPen(m_color));
}
