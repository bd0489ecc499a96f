#include "menubase/group.h"

#include "menubase/menupalette.h"

#include <QPainter>

void FilledGroup::paint(QPainter *painter)
{
    const MenuPalette &palette = menuPalette();
    const QPainterPath path = roundedOutline(getScreenX0(), getScreenY0(), getWidth(), getHeight(),
                                             palette.m_cornerRadius * menuScale);
    painter->fillPath(path, palette.m_panelColor);
    painter->strokePath(path, palette.m_panelPen);
}
