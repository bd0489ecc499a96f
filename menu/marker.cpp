#include "menu/marker.h"

#include "menubase/menupalette.h"

#include <QPainter>

Marker::Marker(const QColor &color, Widget *parent)
    : Widget(0, 0, int(menuPalette().m_rowHeight * menuScale), int(menuPalette().m_rowHeight * menuScale), parent),
      m_color(color)
{
    m_expandHorizontal = 0;
    m_expandVertical = 0;
}

void Marker::paint(QPainter *painter)
{
    // An inset square, so that neighbouring marks stay apart.
    const int inset = m_width / 5;
    painter->fillRect(getScreenX0() + inset, getScreenY0() + inset, m_width - 2 * inset, m_height - 2 * inset,
                      m_color);
}
