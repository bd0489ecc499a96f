/*
 * Paints a group as a rounded panel, filled and outlined in m_color, with half the palette's
 * scaled corner radius.
 */
#include "menubase/buttongroup.h"

#include "menubase/menupalette.h"

#include <QPainter>

ButtonGroup::ButtonGroup(Widget *parent) : Group(parent), m_color(menuPalette().m_labelColor) {}

void ButtonGroup::paint(QPainter *painter)
{
    painter->setPen(m_color);
    paintRoundedPanel(painter, getScreenX0(), getScreenY0(), getWidth(), getHeight(),
                      menuPalette().m_cornerRadius * menuScale / 2, m_color, QPen(m_color));
}
