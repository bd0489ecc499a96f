/*
 * Shows a loudness radar instrument in a square of the screen, either as the history disc with its
 * momentary ring and values or as a statistics page, as the instrument's mode selects. The
 * constructor allocates four D x D RGB565 surfaces: the disc pair, the static grid with captions,
 * and the static statistics text. Only when all of them are built does it set m_complete, without
 * which nothing is drawn. paintRadar spreads the work over RadarFrameCycle's seven frames and
 * draws the momentary ring every frame.
 */
#include "instrumentview/radarview.h"

#include "config/configmanager.h"
#include "config/loudnesstype/loudnesstype.h"
#include "view/fb.h"
#include "view/linuxfbdev.h"
#include "view/rgb565.h"
#include "view/sm502instructionemulation.h"
#include "view/vramglyphfont.h"

#include <QFont>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Each view takes the next number at construction, and the number's parity staggers the heavy
// frames of two radars; resetRadarViewCount restarts the numbering.
int radarViewCount = 0;

const QRgb ringColor = qRgb(40, 56, 88);
const QRgb targetRingColor = qRgb(79, 104, 145);
const QRgb zoneColors[3] = { qRgb(102, 157, 245), qRgb(146, 250, 146), qRgb(250, 244, 6) };
const QRgb unlitColor = qRgb(104, 104, 104);
// The characters the three glyph fonts are built with; the value, statistics and time texts are
// drawn with these fonts.
const char glyphs[] = " 0123456789-.:>";
// The ring labels grow with the disc; on a small disc they keep the height
// of the smallest text the screen shows readably.
const int minimumTextPixels = 9;

int ringLabelPixels(int scaled)
{
    return std::max(minimumTextPixels, scaled);
}

QRgb schemeColor(int role)
{
    // The scheme colour passes through Rgb565, so the returned ARGB has 565 precision.
    return Rgb565(ConfigManager::getSM502SchemeColor(role)).toArgb();
}

// Converts a logical picture into an RGB565 surface of the same size.
void convertInto(const QImage &image, uint16_t *surface)
{
    // The surface pitch is the image width, matching the D x D surfaces.
    for (int y = 0; y < image.height(); ++y)
        Rgb565::fromArgbRow(surface + long(y) * image.width(),
                            reinterpret_cast<const uint32_t *>(image.constScanLine(y)), image.width());
}

} // namespace

RadarView::RadarView(int x, int y, int width, int height, RadarInstrument *instrument)
    : InstrumentView(x, y, width, height, instrument),
      m_radar(instrument),
      m_geometry(x, y, width, height, 0),
      m_number(radarViewCount++),
      m_background(ConfigManager::getSM502SchemeColor(1)),
      m_discColor(ConfigManager::getSM502SchemeColor(29))
{
    // The instrument learns of its view even when the view cannot draw; the destructor clears it
    // again.
    if (m_radar)
        m_radar->setView(this);
    // With no instrument, or a rectangle too small for a disc, the view stays incomplete and never
    // draws.
    if (!m_radar || m_geometry.diameter <= 0)
        return;
    // Without a loudness type the target and label scale keep their initial values.
    if (const LoudnessType *type = m_radar->loudnessType()) {
        m_target = type->getTargetLevel();
        RadarGeometry::labelScale(type->ScaleName.getValue().toLatin1().constData(), m_radar->isLufs(),
                                  m_target, m_labelBase, m_labelStep);
    }
    // Allocation stops at the first surface that cannot be had, and the view then stays
    // incomplete.
    if (!allocateSurfaces()) {
        std::printf("out of VRAM memory: radarview not available\n");
        return;
    }
    buildGrid();
    buildStatistics();
    const QColor background = QColor(schemeColor(1));
    // Font heights scale with the radius: 30 and 23 pixels at radius 200, never below 1.
    m_valueFont.reset(createVramGlyphFont(QColor(schemeColor(42)), background, std::max(1, 30 * m_geometry.radius / 200), glyphs));
    m_statisticsFont.reset(createVramGlyphFont(QColor(schemeColor(42)), background, std::max(1, 23 * m_geometry.radius / 200), glyphs));
    m_timeFont.reset(createVramGlyphFont(QColor(schemeColor(21)), background, std::max(1, 23 * m_geometry.radius / 200), glyphs));
    const size_t pixels = size_t(m_geometry.diameter) * size_t(m_geometry.diameter);
    // Both disc surfaces start as copies of the grid, two bytes per pixel, so the page shows the
    // empty grid until the first pass completes.
    std::memcpy(m_front, m_grid, pixels * 2);
    std::memcpy(m_back, m_grid, pixels * 2);
    m_disc = std::make_unique<RadarDisc>(m_geometry, schemeColor(1), schemeColor(29), m_front, m_back);
    // Only a view whose every part is there ever draws.
    m_complete = true;
}

RadarView::~RadarView()
{
    if (m_radar)
        m_radar->setView(nullptr);
}

void RadarView::resetRadarViewCount()
{
    radarViewCount = 0;
}

bool RadarView::allocateSurfaces()
{
    const int pixels = m_geometry.diameter * m_geometry.diameter;
    for (uint16_t **surface : { &m_front, &m_back, &m_grid, &m_statistics }) {
        *surface = vramAllocator.allocate(pixels);
        if (!*surface)
            return false;
    }
    return true;
}

void RadarView::buildGrid()
{
    const int side = m_geometry.diameter;
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(QColor(schemeColor(1)));
    QPainter painter(&image);
    // With the rotation 0 this view passes to its geometry, the centre is (r, r + shift), the
    // point the labels and markers are placed around.
    const float cx = float(m_geometry.imageX + m_geometry.imageCentre);
    const float cy = float(m_geometry.imageY + m_geometry.imageCentre);
    const float *rings = m_geometry.rings;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(schemeColor(29)));
    // Pixels of this disc-coloured fill are the ones overlayGrid leaves out; the rings, spokes,
    // labels, captions and background drawn around them go over the history.
    const float outer = rings[4] + 2.0f;
    painter.drawEllipse(QRectF(qreal(cx - outer), qreal(cy - outer), qreal(2 * rings[4] + 3), qreal(2 * rings[4] + 3)));
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 5; ++i) {
        // Ring index 3, where the target lies, is drawn brighter.
        painter.setPen(QPen(QColor(i == 3 ? targetRingColor : ringColor), 1.0));
        painter.drawEllipse(QRectF(qreal(cx - rings[i]), qreal(cy - rings[i]), qreal(2 * rings[i] - 1), qreal(2 * rings[i] - 1)));
    }
    painter.setPen(QPen(QColor(ringColor), 1.0));
    // Twelve spokes, one every 30 degrees, run from the inner to the outer ring.
    for (int j = 0; j < 12; ++j) {
        const double a = 2.0 * M_PI * j / 12.0;
        painter.drawLine(QPointF(qreal(cx) + qreal(rings[0]) * std::sin(a), qreal(cy) + qreal(rings[0]) * std::cos(a)),
                         QPointF(qreal(cx) + qreal(rings[4]) * std::sin(a), qreal(cy) + qreal(rings[4]) * std::cos(a)));
    }
    // The ring labels: the lowest below the centre, rising clockwise.
    QFont font = painter.font();
    font.setPixelSize(ringLabelPixels(15 * m_geometry.radius / 200));
    painter.setFont(font);
    const float r = float(m_geometry.radius);
    // Ten labels at segments 0, 11 and so on up to 99. The angle 2 pi (132 - i) / 132 puts segment
    // 0 straight below the centre and moves clockwise, so 100 segments cover 100/132 of a turn.
    // With base -36 and step 6 the labels run from -36 to 18, and those above 0 are red.
    for (int i = 0; i < RadarGeometry::Segments; i += 11) {
        const int value = m_labelBase + i / 11 * m_labelStep;
        painter.setPen(QColor(value > 0 ? qRgb(255, 0, 0) : schemeColor(21)));
        const double a = 2.0 * M_PI * (132 - i) / 132.0;
        const QPointF centre(qreal(r) + 0.84 * qreal(r) * std::sin(a), qreal(r + float(m_geometry.shift)) + 0.84 * qreal(r) * std::cos(a));
        const QString text = QString::number(value);
        // The bounding box of the text in a large area gives its size, so the text can be centred
        // on the point.
        const QRectF box = painter.boundingRect(QRectF(0, 0, 1000, 1000), 0, text);
        painter.drawText(QRectF(centre.x() - box.width() / 2, centre.y() - box.height() / 2, box.width(), box.height()), Qt::AlignCenter, text);
    }
    // Places text at percentages of the side, with the size per 200 of radius; right-aligned text
    // ends at x.
    const auto caption = [&](const QString &text, int size, float xPercent, float yPercent, bool right) {
        QFont captionFont = painter.font();
        captionFont.setPixelSize(std::max(1, size * m_geometry.radius / 200));
        painter.setFont(captionFont);
        painter.setPen(QColor(schemeColor(21)));
        const QRectF box = painter.boundingRect(QRectF(0, 0, 1000, 1000), 0, text);
        qreal x = qreal(int(float(side) * xPercent / 100.0f));
        if (right)
            x -= box.width();
        painter.drawText(QRectF(x, qreal(int(float(side) * yPercent / 100.0f)), box.width(), box.height()), 0, text);
    };
    caption(QStringLiteral("Peak"), 12, 88.0f, 2.0f, false);
    caption(m_radar->getDescriptorLabel(m_radar->Descriptor1.getValue()), 12, 2.0f, 95.0f, false);
    caption(m_radar->getDescriptorLabel(m_radar->Descriptor2.getValue()), 12, 99.0f, 95.0f, true);
    caption(m_radar->unitText(), 24, 99.0f, 68.0f, true);
    painter.end();
    convertInto(image, m_grid);
}

void RadarView::buildStatistics()
{
    const int side = m_geometry.diameter;
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(QColor(schemeColor(1)));
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(std::max(1, 23 * m_geometry.radius / 200));
    painter.setFont(font);
    painter.setPen(QColor(schemeColor(21)));
    const auto at = [side](float percent) { return qreal(int(float(side) * percent / 100.0f)); };
    painter.drawText(QPointF(0, at(10.0f) + qreal(font.pixelSize())), QStringLiteral("Statistics"));
    // Only the titles and units are drawn here; paintStatistics draws the values each frame on the
    // same rows, 28 + 13 i percent, and the elapsed time on the title row at 10 percent.
    const QString rows[5][2] = {
        { QStringLiteral("Program Loudness"), m_radar->getDescriptorUnit(1) },
        { QStringLiteral("Loudness Max ") + m_radar->LoudnessMax.getDisplayValue(), m_radar->getDescriptorUnit(2) },
        { QStringLiteral("Loudness Range"), m_radar->getDescriptorUnit(3) },
        { QStringLiteral("True-Peak Max"), QStringLiteral("dBTP") },
        { QStringLiteral("Sliding Loudness ") + m_radar->SlidingLoudness.getDisplayValue(), m_radar->getDescriptorUnit(4) },
    };
    for (int i = 0; i < 5; ++i) {
        const qreal y = at(28.0f + 13.0f * float(i)) + qreal(font.pixelSize());
        painter.drawText(QPointF(0, y), rows[i][0]);
        painter.drawText(QPointF(at(85.0f), y), rows[i][1]);
    }
    painter.end();
    convertInto(image, m_statistics);
}

void RadarView::resetRadar()
{
    // Clears the scratch disc and makes the next state-0 frame redraw a whole turn from the
    // history.
    if (!m_complete)
        return;
    m_disc->fillDisc();
    m_disc->restart();
}

void RadarView::paintUpdate()
{
    paintBorder();
    paintInstrumentGroupMarker();
    // Restarting sends the next dynamic frames to page output first, so the repainted area gets
    // the current front surface before any heavy frame.
    m_cycle.restart(m_number);
    if (!m_complete)
        return;
    // The statistics page's static text reaches the page only here; paintStatistics then redraws
    // just the values.
    if (m_radar->InstrumentMode.getValue() == RadarInstrumentModeStatistics)
        copyToPage(m_statistics);
}

void RadarView::paintDynamic()
{
    if (!m_complete || !drawBuffer)
        return;
    if (m_radar->InstrumentMode.getValue() == RadarInstrumentModeStatistics)
        paintStatistics();
    else
        paintRadar();
}

void RadarView::paintRadar()
{
    // The momentary ring is recomputed and drawn every frame, whatever the state.
    m_lit = RadarGeometry::litSegments(m_radar->getMomentaryTenths(), m_labelBase, m_labelStep);
    switch (m_cycle.state()) {
    case 0: {
        RadarHistory history;
        // Lines are drawn only when getHistory returns 0.
        if (m_radar->getHistory(history) == 0)
            m_disc->drawLines(history.values, history.position, float(m_target),
                              RadarGeometry::resolutionDb(m_radar->Resolution.getValue()));
        break;
    }
    case 1:
        calculateAux();
        break;
    case 2:
    case 3:
        // A pass takes as many chunks as the disc's size gives, an odd
        // number too: the one that completes it may come on either frame.
        if (m_disc->copyChunk())
            overlayGrid();
        break;
    default:
        // Frames 4 to 6 put the front surface on the page with the over box, descriptor values and
        // elapsed time on top.
        drawFramebuffer();
        drawAux();
        break;
    }
    drawMarkers();
    m_cycle.advance();
}

// The grid's rings, labels and captions over the newly completed front
// surface.
void RadarView::overlayGrid()
{
    uint16_t *front = m_disc->front();
    const size_t pixels = size_t(m_geometry.diameter) * size_t(m_geometry.diameter);
    for (size_t i = 0; i < pixels; ++i) {
        // Every grid pixel that is not the disc colour replaces the converted image's pixel, so
        // rings, spokes and labels stay on top and the background outside the disc is restored.
        if (m_grid[i] != m_discColor)
            front[i] = m_grid[i];
    }
}

void RadarView::copyToPage(const uint16_t *surface)
{
    const int side = m_geometry.diameter;
    // Copies the whole D x D surface, with pitch D, to the square's place on the page.
    copyRgb565(screenSurface(), Rect{ m_geometry.squareX, m_geometry.squareY, side, side }, surface, side, Point{ 0, 0 });
}

void RadarView::drawFramebuffer()
{
    copyToPage(m_disc->front());
}

void RadarView::drawMarkers()
{
    const float r = float(m_geometry.radius);
    // The markers sit on a band from 0.70 r to 0.75 r. Example: r 121 gives h 6.05 and squares of
    // side 6 centred at radius 87.7; the side is never below 2.
    const float inner = 0.70f * r;
    const float h = 0.05f * r;
    const int side = std::max(2, int(h));
    for (int i = 0; i < RadarGeometry::Segments; ++i) {
        // The same angle as the grid's labels, so every eleventh marker sits under a label.
        const double a = 2.0 * M_PI * (132 - i) / 132.0;
        const float mid = inner + h / 2.0f;
        const int x = m_geometry.squareX + int(r + mid * float(std::sin(a))) - side / 2;
        const int y = m_geometry.squareY + int(r + float(m_geometry.shift) + mid * float(std::cos(a))) - side / 2;
        // Lit markers take their zone's colour (blue below the low-level zone, green in it, yellow
        // from the target on); unlit ones are grey.
        const QRgb color = i < m_lit ? zoneColors[RadarGeometry::segmentZone(i, m_radar->LowLevelBelow.value, m_labelStep)]
                                     : unlitColor;
        fillRect(x, y, side, side, Rgb565::fromArgb(color).value());
    }
}

void RadarView::calculateAux()
{
    // The texts are copied into fixed buffers on frame 1, so the page frames only draw them;
    // snprintf truncates overlong text.
    std::snprintf(m_descriptor1, sizeof m_descriptor1, "%s", m_radar->getDescriptor1Text().toLatin1().constData());
    std::snprintf(m_descriptor2, sizeof m_descriptor2, "%s", m_radar->getDescriptor2Text().toLatin1().constData());
    RadarGeometry::formatElapsed(m_radar->getElapsedTime().seconds, m_elapsed);
}

void RadarView::drawAux()
{
    const int x0 = m_geometry.squareX;
    const int y0 = m_geometry.squareY;
    // The over box is full red when a true-peak over is reported, dark red otherwise.
    fillRect(x0 + m_geometry.overBoxX - m_geometry.overBoxSide, y0 + m_geometry.overBoxY, m_geometry.overBoxSide,
             m_geometry.overBoxSide, m_radar->isTruePeakOver() ? 0xF800 : 0x5000);
    // Descriptor values are placed one value-font height above descriptorY, and the elapsed time
    // one time-font height above elapsedY.
    const int valueHeight = m_valueFont->pixelSize();
    if (m_radar->Descriptor1.getValue() != RadarDescriptorOff)
        m_valueFont->drawText(x0 + m_geometry.descriptor1X, y0 + m_geometry.descriptorY - valueHeight, m_descriptor1);
    if (m_radar->Descriptor2.getValue() != RadarDescriptorOff)
        m_valueFont->drawText(x0 + m_geometry.rightX - m_valueFont->getTextWidth(m_descriptor2),
                              y0 + m_geometry.descriptorY - valueHeight, m_descriptor2);
    m_timeFont->drawText(x0 + m_geometry.rightX - m_timeFont->getTextWidth(m_elapsed),
                         y0 + m_geometry.elapsedY - m_timeFont->pixelSize(), m_elapsed);
}

void RadarView::paintStatistics()
{
    calculateAux();
    const int side = m_geometry.diameter;
    const int x0 = m_geometry.squareX;
    const int y0 = m_geometry.squareY;
    // Each value ends at x percent of the side. A strip clear percent wide, left of that end, is
    // first filled with background, so a shorter new text leaves nothing of the old one.
    const auto value = [&](VramGlyphFont *font, float x, float y, float clear, const char *text) {
        const int right = x0 + int(x * float(side) / 100.0f);
        const int top = y0 + int(y * float(side) / 100.0f);
        const int width = int(clear * float(side) / 100.0f);
        fillRect(right - width, top + 1, width, font->pixelSize(), m_background);
        font->drawText(right - font->getTextWidth(text), top, text);
    };
    // The elapsed time goes on the title row; the five values go on the rows buildStatistics
    // labelled, ending at 84 %, just left of the units at 85 %.
    value(m_timeFont.get(), 98.0f, 10.0f, 32.0f, m_elapsed);
    const QString texts[5] = { m_radar->getDescriptorText(1), m_radar->getDescriptorText(2),
                               m_radar->getDescriptorText(3), m_radar->getTruePeakMaxText(),
                               m_radar->getDescriptorText(4) };
    for (int i = 0; i < 5; ++i)
        value(m_statisticsFont.get(), 84.0f, 28.0f + 13.0f * float(i), 18.0f, texts[i].toLatin1().constData());
}
