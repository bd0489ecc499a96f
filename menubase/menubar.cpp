/*
 * Paints a bar preview: the whole rectangle in the background colour, four bands from one fifth
 * down laid over it, and a black frame.
 */
#include "menubase/menubar.h"

#include "config/configmanager.h"
#include "menubase/barcolorsource.h"

#include <QPainter>

MenuBar::MenuBar(Widget *parent, BarColorSource *barAttribute, int width)
    : Group(parent), m_barAttribute(barAttribute)
{
    m_width = width;
    // Zero keeps the width given here instead of letting the layout stretch it.
    m_expandHorizontal = 0;
}

void MenuBar::paint(QPainter *painter)
{
    if (!intersectsClipping(painter) || !m_barAttribute)
        return;
    const BarColorSource &bar = *m_barAttribute;
    const int x = getScreenX0();
    const int y = getScreenY0();
    // Example: a height of 23 gives c = 4 and bands 4–8, 8–12, 12–16 and 16–23, so the normal band
    // also takes the remainder and rows 0–3 show the background.
    const int c = m_height / 5;
    painter->fillRect(x, y, m_width, m_height, ConfigManager::getQtInstrumentColor(bar.backgroundColorIndex()));
    const struct
    {
        int top;
        int bottom;
        int index;
    } bands[] = {
        {c, 2 * c, bar.peakholdColorIndex()},
        {2 * c, 3 * c, bar.overColorIndex()},
        {3 * c, 4 * c, bar.operationColorIndex()},
        {4 * c, m_height, bar.normalColorIndex()},
    };
    for (const auto &band : bands)
        painter->fillRect(x, y + band.top, m_width, band.bottom - band.top, ConfigManager::getQtInstrumentColor(band.index));
    painter->setPen(QColor(Qt::black));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(x, y, m_width, m_height);
}
