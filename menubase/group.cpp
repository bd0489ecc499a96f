/*
 * Paints a filled group as a rounded panel over its screen rectangle, with the palette's corner
 * radius scaled by menuScale.
 */
#include "menubase/group.h"

#include "menubase/menupalette.h"

#include <QPainter>

void FilledGroup::paint(QPainter *painter)
{
    const MenuPalette &palette = menuPalette();
    paintRoundedPanel(painter, getScreenX0(), getScreenY0(), getWidth(), getHeight(), palette.m_cornerRadius * menuScale,
                      palette.m_panelColor, palette.m_panelPen);
}
