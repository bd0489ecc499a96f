#include "menu/marker.h"

#include "instrumentview/barframe.h"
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
    // The same tab that marks the group on the measuring screen.
    painter->save();
    painter->translate(getScreenX0(), getScreenY0());
    paintGroupMarker(painter, m_color);
    painter->restore();
}
