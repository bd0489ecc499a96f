/*
 * Two heading widgets whose height comes from the palette's row height times the menu scale. Their
 * vertical expansion is switched off, so they keep that height. Both skip painting when they lie
 * outside the painter's clip.
 */
#include "menubase/subtitle.h"

#include "menubase/menupalette.h"

#include <QPainter>

Subtitle::Subtitle(Widget *parent, const QString &text)
    : Widget(0, 0, 0, menuPalette().m_rowHeight * menuScale * 2 / 3, parent), m_text(text)
{
    m_expandVertical = 0;
}

void Subtitle::paint(QPainter *painter)
{
    if (!intersectsClipping(painter))
        return;
    const MenuPalette &palette = menuPalette();
    const int x = getScreenX0();
    const int y = getScreenY0();
    painter->setFont(menuFont());
    painter->setPen(palette.m_textPen);
    painter->drawText(QRect(x + 5, y, m_width, m_height), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    // The underline covers the last two pixel rows of the widget.
    painter->fillRect(x, y + m_height - 2, m_width, 2, palette.m_labelColor);
}

void Subtitle::setText(const QString &text)
{
    m_text = text;
    repaint();
}

SubtitleWithoutText::SubtitleWithoutText(Widget *parent)
    : Widget(0, 0, 0, menuPalette().m_rowHeight * menuScale / 3, parent)
{
    m_expandVertical = 0;
}

void SubtitleWithoutText::paint(QPainter *painter)
{
    if (!intersectsClipping(painter))
        return;
    // For a height of 10, the line starts at (10 - 2) / 2 + 1 = 5 and covers rows 5 and 6.
    painter->fillRect(getScreenX0(), getScreenY0() + (m_height - 2) / 2 + 1, m_width, 2, menuPalette().m_labelColor);
}
