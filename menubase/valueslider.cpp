/*
 * Widget geometry derives from the width: an eighth on each side is the inset, and the rest is the
 * track. getProMillValueByPosition maps an x position onto 0 to 1000. paint draws the label and
 * value line, the track, the knob at the per-mille position, and marker ticks thinned by
 * drawnMarkerCount.
 */
#include "menubase/valueslider.h"

#include "menubase/menupalette.h"

#include <QPainter>

#include <algorithm>

ValueSliderContent::ValueSliderContent(Widget *parent, const QString &label)
    : Widget(0, 0, 0, 2 * menuPalette().m_rowHeight * menuScale, parent), m_label(label), m_proMillValue(0)
{
    m_expandVertical = 0;
}

void ValueSliderContent::setValue(const QString &text)
{
    m_valueText = text;
}

void ValueSliderContent::setProMillValue(int value)
{
    m_proMillValue = value;
    repaint();
}

int ValueSliderContent::getOfs()
{
    // For a width of 400, the inset is 50, the track is 300 wide and it starts 50 pixels right of
    // the widget.
    return getWidth() / 8;
}

int ValueSliderContent::getLineWidth()
{
    return getWidth() - 2 * getOfs();
}

int ValueSliderContent::getLineX0()
{
    return getScreenX0() + getOfs();
}

int ValueSliderContent::getProMillValueByPosition(int x)
{
    const int width = getLineWidth();
    if (width <= 0)
        return 0;
    const int d = std::clamp(x - getLineX0(), 0, width);
    // On a 300-wide track, a point 150 pixels in gives 500. Points left or right of the track
    // clamp to 0 or 1000.
    return d * 1000 / width;
}

int ValueSliderContent::drawnMarkerCount(int markerCount, int lineWidth)
{
    // A single tick has no second end to measure from; it is drawn as none.
    if (markerCount < 2)
        return 0;
    // For 100 markers on a 50-pixel track, this gives min(100, 26) = 26 ticks. A track of width 0
    // still allows 2 ticks.
    return std::min(markerCount, std::max(lineWidth / 2 + 1, 2));
}

void ValueSliderContent::paint(QPainter *painter)
{
    if (!intersectsClipping(painter))
        return;
    const MenuPalette &palette = menuPalette();
    const int x = getScreenX0();
    const int y = getScreenY0();
    const int fs = palette.m_textSize * menuScale;
    const int lineX0 = getLineX0();
    const int lineWidth = getLineWidth();
    painter->setFont(menuFont());
    painter->setPen(palette.m_whitePen);
    painter->drawText(QRect(x, y, m_width, fs + 2), Qt::AlignCenter, m_label + QLatin1Char(' ') + m_valueText);

    // The track lies a fifth of the height above the bottom edge.
    const int trackY = y + m_height - m_height / 5;
    painter->fillRect(lineX0 - 1, trackY, lineWidth + 2, 2, palette.m_whiteColor);
    // The 64-bit product keeps value times width from overflowing. For example, 500 * 300 / 1000
    // puts the knob 150 pixels in.
    const int cx = lineX0 + int(int64_t(m_proMillValue) * lineWidth / 1000);
    painter->setBrush(QBrush(palette.m_whiteColor));
    painter->drawEllipse(cx - 5, trackY - 5, 10, 10);
    painter->setBrush(Qt::NoBrush);

    const int markers = getMarkerCount();
    const int drawn = drawnMarkerCount(markers, lineWidth);
    for (int i = 0; i < drawn; ++i) {
        // With 26 drawn ticks on a 50-pixel track, tick i sits at i * 50 / 25 = 2i. Its text is
        // that of marker i * 99 / 25, so tick 25 shows marker 99.
        const int mx = lineX0 + i * lineWidth / (drawn - 1);
        painter->drawLine(mx, trackY - 20, mx, trackY - 10);
        // The drawn tick stands for the marker at the same place of the full
        // count: the ends stay the ends.
        const int marker = int(int64_t(i) * (markers - 1) / (drawn - 1));
        painter->drawText(QRect(mx - 50, trackY - fs - 24, 100, fs + 4), Qt::AlignCenter, getMarkerText(marker));
    }
}
