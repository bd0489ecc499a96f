/*
 * Paints a label's text in the menu font and text pen within its own box, and skips the work when
 * the box lies outside the painter's clip.
 */
#include "menubase/label.h"

#include "menubase/menupalette.h"

#include <QPainter>

Label::Label(Widget *parent, const QString &text, int alignment)
    : Widget(0, 0, 0, menuPalette().m_rowHeight * menuScale, parent), m_text(text), m_alignment(alignment)
{
    m_expandVertical = 0;
}

void Label::paint(QPainter *painter)
{
    if (!intersectsClipping(painter))
        return;
    painter->setFont(menuFont());
    painter->setPen(menuPalette().m_textPen);
    painter->drawText(QRect(getScreenX0() + 5, getScreenY0(), m_width, m_height), m_alignment, m_text);
}

void Label::setText(const QString &text)
{
    m_text = text;
    repaint();
}
