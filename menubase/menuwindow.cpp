#include "menubase/menuwindow.h"

#include "menubase/layout.h"
#include "menubase/menupalette.h"
#include "menubase/spacer.h"
#include "view/linuxfbdev.h"

#include <QPainter>

MenuWindow::MenuWindow(Widget *parent) : FilledGroup(parent), m_content(nullptr)
{
    new VerticalSpacer(menuPalette().m_titleHeight * menuScale - 5, this);
    m_content = new Group(this);
    if (isPortraitRotation(screenRotation))
        m_content->setLayout(new VerticalLayout(6, 6, 6, 6));
    else
        m_content->setLayout(new HorizontalLayout(6, 6, 6, 6));
    setLayout(new VerticalLayout(6, 6, 6, 6));
    doLayout();
}

void MenuWindow::paint(QPainter *painter)
{
    FilledGroup::paint(painter);
    const MenuPalette &palette = menuPalette();
    // The window sits in the frame at the screen origin, so its own position
    // is its screen position.
    const qreal left = m_x0 + 3;
    const qreal top = m_y0 + 3;
    const qreal width = isPortraitRotation(screenRotation) ? 2 * m_width / 3 : m_width / 3;
    const qreal bottom = top + palette.m_titleHeight * menuScale;
    const qreal r = palette.m_cornerRadius * menuScale;
    // The title tab, outline and title included, only where the clip
    // reaches it; the pen and font are set all the same, as the children
    // find them.
    const QRect titleArea(m_x0 + 8, int(top), int(width), int(bottom - top));
    const QRect tabArea = QRectF(left, top, width, bottom - top).toAlignedRect().adjusted(-2, -2, 2, 2);
    if (painter->hasClipping() && !painter->clipRegion().intersects(tabArea.united(titleArea))) {
        painter->setFont(menuFont());
        painter->setPen(palette.m_textPen);
        return;
    }
    QPainterPath tab(QPointF(left, top + r));
    tab.cubicTo(left, top, left, top, left + r, top);
    tab.lineTo(left + width, top);
    tab.lineTo(left + width, bottom - r);
    tab.cubicTo(left + width, bottom, left + width, bottom, left + width - r, bottom);
    tab.lineTo(left, bottom);
    tab.closeSubpath();
    painter->fillPath(tab, palette.m_titleColor);
    painter->strokePath(tab, palette.m_titlePen);
    painter->setFont(menuFont());
    painter->setPen(palette.m_textPen);
    painter->drawText(titleArea, Qt::AlignLeft | Qt::AlignVCenter, m_title);
}
