#include "menubase/leftlabel.h"

#include "menubase/layout.h"
#include "menubase/menupalette.h"
#include "menubase/spacer.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// Pixels between the tab's edges and its text.
const int textInset = 5;
// One pixel smaller than the menu font is as small as a label is drawn.
const int largestShrink = 1;

// The menu font, made smaller where the text would be wider than `width`,
// but no more than the text stays readable.
QFont fittingFont(const QString &text, int width)
{
    QFont font = menuFont();
    const int smallest = std::max(font.pixelSize() - largestShrink, 1);
    while (font.pixelSize() > smallest && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

} // namespace

LeftLabel::LeftLabel(Widget *parent, const QString &text, int percent)
    : Widget(0, 0, 0, 0, parent),
      m_text(text),
      m_labelSpacer(new ExpandingSpacer(this)),
      m_labelColor(menuPalette().m_labelColor)
{
    setLayout(new HorizontalPercentLayout(percent, 1, 1, 1, 1));
}

void LeftLabel::paint(QPainter *painter)
{
    if (!intersectsClipping(painter))
        return;
    const qreal r = menuPalette().m_cornerRadius * menuScale / 2;
    const qreal x = getScreenX0();
    const qreal y = getScreenY0();
    const qreal w = m_width;
    const qreal h = m_height;
    const qreal halfH = m_height / 2;
    const qreal xr = x + m_labelSpacer->getWidth();
    QPainterPath path(QPointF(x, y + r));
    path.cubicTo(x, y, x, y, x + r, y);
    path.lineTo(x + w - r, y);
    path.cubicTo(x + w, y, x + w, y, x + w, y + r);
    path.lineTo(x + w, y + h - r);
    path.cubicTo(x + w, y + h, x + w, y + h, x + w - r, y + h);
    path.lineTo(xr, y + h);
    path.lineTo(xr - halfH, y + halfH);
    path.lineTo(x + r, y + halfH);
    path.cubicTo(x, y + halfH, x, y + halfH, x, y + halfH - r);
    path.closeSubpath();
    painter->fillPath(path, m_labelColor);
    painter->strokePath(path, solidPen(m_labelColor));
    // A text too long for the tab left of the row's button is drawn a
    // little smaller, so that it ends before the button.
    painter->setFont(fittingFont(m_text, std::max(int(xr - x) - textInset, 1)));
    painter->setPen(menuPalette().m_textPen);
    painter->drawText(QRect(int(x) + textInset, int(y), m_width, m_height / 2), Qt::AlignLeft | Qt::AlignVCenter,
                      m_text);
}
