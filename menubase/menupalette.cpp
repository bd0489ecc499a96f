/*
 * Builds the menu palette: fixed colours and pens, plus size metrics computed from a screen height
 * and orientation through the metrics table. It also supplies the helpers widgets paint with: the
 * shared font, the rounded outline path, and a fast fill for repaints whose clip lies inside a
 * panel's plain middle. menuPalette returns the installed palette, or a static default for a
 * 272-pixel landscape height.
 */
#include "menubase/menupalette.h"

#include "view/linuxfbdev.h"

#include <QPainter>
#include <QRegion>
#include <QVector>

#include <algorithm>

namespace {

// One metric: its share of the screen height in thousandths (or a divisor),
// landscape and portrait.
struct Metric
{
    int MenuPalette::*field;
    int landscape;
    int portrait;
    bool divisor;
};

// For height 272 in landscape: row height 272 * 64 / 1000 = 17, corner radius 272 / 40 = 6, text
// size 272 * 26 / 1000 = 7, title height 272 * 37 / 1000 = 10.
const Metric metrics[] = {
    {&MenuPalette::m_rowHeight, 64, 32, false},
    {&MenuPalette::m_cornerRadius, 40, 40, true},
    {&MenuPalette::m_textSize, 26, 14, false},
    {&MenuPalette::m_buttonTextSize, 26, 16, false},
    {&MenuPalette::m_titleHeight, 37, 37, false},
};

} // namespace

QPen solidPen(const QColor &color)
{
    return QPen(QBrush(color), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Delegates with the current logical screen height and whether the rotation is portrait.
MenuPalette::MenuPalette() : MenuPalette(screenHeight, isPortraitRotation(screenRotation)) {}

MenuPalette::MenuPalette(int height, bool portrait)
    : m_frameColor(113, 113, 113),
      m_backgroundColor(235, 235, 235),
      m_panelColor(222, 222, 222),
      m_labelColor(192, 192, 192),
      m_titleColor(174, 174, 174),
      m_blackColor(0, 0, 0),
      m_highlightColor(212, 151, 5),
      m_disabledColor(166, 166, 166),
      m_buttonDarkColor(218, 218, 218),
      m_buttonLightColor(243, 243, 243),
      m_buttonPressedDarkColor(28, 27, 26),
      m_buttonPressedLightColor(48, 41, 23),
      m_sliderColor(46, 46, 46),
      m_whiteColor(255, 255, 255),
      m_iconFrameColor(113, 113, 113),
      m_panelPen(solidPen(m_frameColor)),
      m_titlePen(solidPen(m_titleColor)),
      m_textPen(solidPen(m_blackColor)),
      m_highlightPen(solidPen(m_highlightColor)),
      m_disabledPen(m_disabledColor),
      m_whitePen(m_whiteColor),
      m_labelPercent(40)
{
    for (const Metric &metric : metrics) {
        const int value = portrait ? metric.portrait : metric.landscape;
        // Integer arithmetic truncates: a divisor entry gives height / value, the others height *
        // value / 1000.
        this->*metric.field = metric.divisor ? height / value : height * value / 1000;
    }
}

QFont menuFont()
{
    QFont font;
    // Clamped to at least 1, so a very small palette never gives a zero pixel size.
    font.setPixelSize(std::max(menuPalette().m_textSize * menuScale, 1));
    return font;
}

QPainterPath roundedOutline(int x, int y, int width, int height, int r)
{
    const qreal left = x;
    const qreal top = y;
    const qreal right = x + width;
    const qreal bottom = y + height;
    // Starts r below the top-left corner and runs clockwise; each corner curve has both control
    // points on the corner point itself.
    QPainterPath path(QPointF(left, top + r));
    path.cubicTo(left, top, left, top, left + r, top);
    path.lineTo(right - r, top);
    path.cubicTo(right, top, right, top, right, top + r);
    path.lineTo(right, bottom - r);
    path.cubicTo(right, bottom, right, bottom, right - r, bottom);
    path.lineTo(left + r, bottom);
    path.cubicTo(left, bottom, left, bottom, left, bottom - r);
    path.closeSubpath();
    return path;
}

namespace {

// The parts of the painter's clip within a rounded panel, when each lies
// where the panel is one plain colour: across its middle rows or down its
// middle columns, two pixels clear of the outline. False otherwise, and
// without a clip.
bool plainClipParts(QPainter *painter, const QRect &panel, int r, QVector<QRect> *parts)
{
    if (!painter->hasClipping())
        return false;
    // The 2-pixel margin keeps the parts clear of the antialiased outline, which is at most 1.0
    // wide.
    const int margin = 2;
    // Example, a 100 x 50 panel at the origin with r 6: across is 96 x 34 at (2, 8), down is 84 x
    // 46 at (8, 2).
    const QRect across = panel.adjusted(margin, r + margin, -margin, -r - margin);
    const QRect down = panel.adjusted(r + margin, margin, -r - margin, -margin);
    for (const QRect &clip : painter->clipRegion()) {
        // Only the part of each clip rectangle inside the panel counts; rectangles off the panel
        // are skipped.
        const QRect part = clip & panel;
        if (part.isEmpty())
            continue;
        // One part reaching a corner or the outline rejects the whole clip, even after other parts
        // were appended.
        if (!across.contains(part) && !down.contains(part))
            return false;
        parts->append(part);
    }
    // A clip that misses the panel entirely answers true with no parts, so the caller paints
    // nothing.
    return true;
}

} // namespace

bool fillPlainPanelMiddle(QPainter *painter, const QRect &panel, int r, const QColor &fill)
{
    QVector<QRect> parts;
    if (fill.alpha() != 255 || !plainClipParts(painter, panel, r, &parts))
        return false;
    for (const QRect &part : parts)
        painter->fillRect(part, fill);
    return true;
}

void paintRoundedPanel(QPainter *painter, int x, int y, int width, int height, int r, const QColor &fill,
                       const QPen &outline)
{
    // The outline is skipped too, since the accepted parts lie clear of it.
    if (fillPlainPanelMiddle(painter, QRect(x, y, width, height), r, fill))
        return;
    const QPainterPath path = roundedOutline(x, y, width, height, r);
    painter->fillPath(path, fill);
    painter->strokePath(path, outline);
}

const MenuPalette &menuPalette()
{
    if (const MenuPalette *palette = MenuPalette::instance())
        return *palette;
    // Built once, on the first call made with no palette installed.
    static const MenuPalette defaultPalette(272, false);
    return defaultPalette;
}
