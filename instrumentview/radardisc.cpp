/*
 * Draws the radar's history as radial lines into an ARGB scratch image and converts that image
 * into two RGB565 surfaces. drawLines moves a sweep position up to the step of the history's write
 * position. At each step it draws the line in up to four ring-coloured pieces, clears the rest
 * with the disc colour and leaves a grey cursor one step ahead. Every sixth step it fades the
 * non-disc pixels. copyChunk converts rows in chunks into the back surface and swaps front and
 * back once a pass reaches the last row.
 */
#include "radardisc.h"

#include "view/rgb565.h"

#include <algorithm>

namespace {

// One colour per ring band: the piece of a history line between ring i and ring i + 1 is drawn
// with pen i.
const QRgb historyColors[4] = { qRgb(35, 165, 165), qRgb(0, 179, 96), qRgb(74, 233, 91), qRgb(245, 196, 0) };

QPen makePen(QRgb color, float width, Qt::PenCapStyle cap)
{
    QPen pen(QColor(color), qreal(width), Qt::SolidLine, cap, Qt::BevelJoin);
    return pen;
}

} // namespace

// m_discArgb is forced opaque so it equals the pixels that fillDisc and the disc pen paint, which
// fadeImage and convert recognise by exact comparison. The painter stays begun on the image for
// the object's whole life; m_image is declared before m_painter, so it exists when begin runs.
RadarDisc::RadarDisc(const RadarGeometry &geometry, QRgb background, QRgb disc, uint16_t *front, uint16_t *back)
    : m_geometry(geometry),
      m_image(geometry.imageSide, geometry.imageSide, QImage::Format_ARGB32),
      m_discArgb(disc | 0xFF000000u),
      m_disc565(Rgb565::fromArgb(disc).value()),
      m_front(front),
      m_back(back),
      m_sine(geometry.sine[0]),
      m_cosine(geometry.cosine[0])
{
    const float k = geometry.penUnit;
    for (int i = 0; i < 4; ++i)
        m_historyPens[i] = makePen(historyColors[i], k, Qt::FlatCap);
    m_discPen = makePen(disc, 2.0f * k, Qt::FlatCap);
    m_cursorPen = makePen(qRgb(127, 127, 127), 0.5f * k, Qt::SquareCap);
    m_image.fill(QColor(background));
    m_painter.begin(&m_image);
    fillDisc();
}

void RadarDisc::fillDisc()
{
    // Example: rings[4] 65 and centre 73 give corner 6 and side 133, so the fill reaches two
    // pixels past the outer ring, where the disc pen's clearing line starts.
    const float outer = m_geometry.rings[4];
    const float corner = float(m_geometry.imageCentre) - outer - 2.0f;
    const float side = 2.0f * outer - 1.0f + 4.0f;
    // Without antialiasing every filled pixel is exactly m_discArgb; blended edge pixels would be
    // taken for history and faded.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(QColor(m_discArgb));
    m_painter.drawEllipse(QRectF(qreal(corner), qreal(corner), qreal(side), qreal(side)));
    m_painter.setBrush(Qt::NoBrush);
}

QPointF RadarDisc::pointAt(float radius) const
{
    const float c = float(m_geometry.imageCentre);
    // The image y axis points down, so a cosine of -1 puts the point above the centre.
    return QPointF(qreal(c + radius * m_sine), qreal(c + radius * m_cosine));
}

void RadarDisc::drawLine(float from, float to, const QPen &pen, bool antialiased)
{
    m_painter.setRenderHint(QPainter::Antialiasing, antialiased);
    m_painter.setPen(pen);
    m_painter.drawLine(pointAt(from), pointAt(to));
}

void RadarDisc::drawLines(const float *history, int position, float target, int resolutionDb)
{
    const float *rings = m_geometry.rings;
    const int steps = RadarGeometry::SweepSteps;
    const int wanted = RadarGeometry::targetStep(position);
    // After a restart the sweep begins one step past the wanted step, so the loop walks 399 of the
    // 400 steps, a full turn back round to the write position.
    if (m_restart) {
        m_position = (wanted + 1) % steps;
        m_sine = m_geometry.sine[size_t(m_position)];
        m_cosine = m_geometry.cosine[size_t(m_position)];
        m_restart = false;
    }
    int drawn = 0;
    while (m_position != wanted) {
        // The fade is applied once per six drawn steps within this call, so a full-turn redraw
        // fades the image 66 times.
        if (++drawn % 6 == 0) {
            m_fade.update();
            fadeImage();
        }
        m_fade.stepsDrawn(1);
        // end is the radius this step's history entry reaches. Pieces go outwards from ring 1 and
        // stop at end. Example: an end between rings[1] and rings[2] draws piece 0 up to rings[1],
        // then piece 1 up to end, then breaks.
        const float end = m_geometry.historyRadius(history[RadarGeometry::historyIndex(m_position)], target,
                                                   resolutionDb);
        float reached = rings[0];
        for (int piece = 0; piece < 4; ++piece) {
            const float to = std::min(rings[piece + 1], end);
            drawLine(reached, to, m_historyPens[piece], true);
            reached = to;
            if (to >= end)
                break;
        }
        // Drawn inwards from just outside the outer ring to where the history stopped, opaque and
        // unantialiased, so it erases what the previous turn left at this step beyond the new end.
        drawLine(rings[4] + 2.0f, reached, m_discPen, false);
        m_position = (m_position + 1) % steps;
        m_sine = m_geometry.sine[size_t(m_position)];
        m_cosine = m_geometry.cosine[size_t(m_position)];
        // The cursor sits on the next step, which the next iteration overwrites; only the cursor
        // at the final position stays in the image.
        drawLine(rings[0], rings[4] - 1.0f, m_cursorPen, true);
    }
}

void RadarDisc::cursorQuad(QPoint (&corners)[4]) const
{
    // a and b are 3 k along the sweep direction, while (-b, a) and (b, -a) point across it. The
    // quad is therefore 6 k wide and reaches 3 k beyond the cursor's start and end, truncated to
    // int.
    const float a = 3.0f * m_geometry.penUnit * m_sine;
    const float b = 3.0f * m_geometry.penUnit * m_cosine;
    const QPointF s = pointAt(m_geometry.rings[0]);
    const QPointF e = pointAt(m_geometry.rings[4] - 1.0f);
    const auto point = [](qreal x, qreal y) { return QPoint(int(x), int(y)); };
    corners[0] = point(s.x() - qreal(b) - qreal(a), s.y() + qreal(a) - qreal(b));
    corners[1] = point(e.x() - qreal(b) + qreal(a), e.y() + qreal(a) + qreal(b));
    corners[2] = point(e.x() + qreal(b) + qreal(a), e.y() - qreal(a) + qreal(b));
    corners[3] = point(s.x() + qreal(b) - qreal(a), s.y() - qreal(a) - qreal(b));
}

void RadarDisc::fadeImage()
{
    const int step = m_fade.step();
    for (int row = 0; row < m_geometry.imageSide; ++row) {
        QRgb *line = reinterpret_cast<QRgb *>(m_image.scanLine(row));
        const int first = m_geometry.spanX[size_t(row)];
        const int end = first + m_geometry.spanWidth[size_t(row)];
        for (int x = first; x < end; ++x) {
            // Disc-coloured pixels are never faded; others keep their colour and lose step alpha,
            // floored at 0.
            if (line[x] != m_discArgb)
                line[x] = (line[x] & 0xFFFFFFu) | uint32_t(RadarFade::fadedAlpha(qAlpha(line[x]), step)) << 24;
        }
    }
}

uint16_t RadarDisc::convert(QRgb &pixel) const
{
    if (pixel == m_discArgb)
        return m_disc565;
    // The faded alpha is also written back into the scratch pixel, so the fade persists in the
    // image; the result is that pixel blended over the disc colour.
    const int alpha = RadarFade::fadedAlpha(qAlpha(pixel), m_fade.step());
    pixel = (pixel & 0xFFFFFFu) | uint32_t(alpha) << 24;
    return RadarFade::blend(m_disc565, Rgb565::fromArgb(pixel).value(), alpha);
}

bool RadarDisc::copyChunk()
{
    const RadarCopyPass::Chunk chunk = m_copy.next(m_geometry.spanWidth, m_geometry.copyBudget);
    const int side = m_geometry.diameter;
    for (int row = chunk.firstRow; row < chunk.endRow; ++row) {
        // Image rows and columns are offset by imageY and imageX into the D x D surface; whatever
        // falls outside it is skipped.
        const int y = m_geometry.imageY + row;
        if (y < 0 || y >= side)
            continue;
        QRgb *line = reinterpret_cast<QRgb *>(m_image.scanLine(row));
        uint16_t *target = m_back + long(y) * side;
        const int first = m_geometry.spanX[size_t(row)];
        const int end = first + m_geometry.spanWidth[size_t(row)];
        for (int x = first; x < end; ++x) {
            const int column = m_geometry.imageX + x;
            if (column >= 0 && column < side)
                target[column] = convert(line[x]);
        }
    }
    // Until the last row is converted the front surface stays untouched.
    if (!chunk.passComplete)
        return false;
    std::swap(m_front, m_back);
    // With no steps drawn since the previous update, this update books the step just applied as
    // removed and sets the step to 0, so the next pass's conversion does not apply that fade
    // again.
    m_fade.update();
    return true;
}
