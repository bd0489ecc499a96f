/*
 * Draws a moving-coil meter dial and its two needle lamps. All lengths are fractions of the
 * frame's inner width: k() is that width divided by 1000, so a value of 40 means 40 thousandths.
 * update rebuilds a Geometry each call, draws ticks and labels on an arc about a pivot below the
 * picture, then draws the caption, the VU percent dots, the red zone and the lamps. update creates
 * each lamp the first time and rebuilds it on later calls. paintDynamic draws only the lamps,
 * using the needle index base saved by the last update, so update must run before it.
 */
#include "instrumentview/movingcoildisplay.h"

#include "config/configmanager.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/meterscale.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/meterscalelookup.h"
#include "instrument/movingcoilinstrument.h"
#include "instrumentview/colorroles.h"
#include "instrumentview/movingcoilframe.h"
#include "instrumentview/movingcoillamp.h"
#include "view/fastfont.h"
#include "view/vramglyphfont.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The characters the numeric glyph font can draw.
const char numericGlyphs[] = ".+-0123456789dB ";

// Scheme roles of the dial.
const int litLampRole = 33;
const int unlitLampRole = 34;
const int zoneRole = 37;

const QColor vuScaleColor(64, 64, 64);
const QColor ppmScaleColor(192, 192, 192);
const QColor redColor(208, 0, 0);
const QColor vuReadoutBackground(214, 183, 84);

// The VU dial's percent marks; those that are multiples of 20 are numbered.
const int percentMarks[] = {0, 20, 30, 40, 50, 60, 70, 80, 90, 100};

// Degrees to radians as the dial computes them: in double, then as float.
float radians(float degrees)
{
    // Uses M_PI from cmath.
    return float(double(degrees) * M_PI / 180.0);
}

QPen linePen(const QColor &color, float width, Qt::PenCapStyle cap)
{
    return QPen(QBrush(color), qreal(width), Qt::SolidLine, cap, Qt::BevelJoin);
}

// Text, read-out box, unlit and lit lamp: black on the VU dial's own
// colour there, the scheme's elsewhere.
MovingCoilLampColors lampColors(bool vu)
{
    if (vu)
        return {Qt::black, vuReadoutBackground, Qt::black,
                ConfigManager::getQColorSchemeColor(litLampRole)};
    return {ConfigManager::getQColorSchemeColor(textRole),
            ConfigManager::getQColorSchemeColor(readoutBoxRole),
            ConfigManager::getQColorSchemeColor(unlitLampRole),
            ConfigManager::getQColorSchemeColor(litLampRole)};
}

QSizeF textSize(QPainter *painter, const QString &text, int box)
{
    // Measures text inside a square of side box, so labels can be centred on a point.
    return painter->boundingRect(QRectF(0, 0, box, box), 0, text).size();
}

} // namespace

// Per-update dial layout: the pivot (cx, cy), the outer tick radius R, the radius Rh where short
// ticks end, the inner radius Ri where all ticks start, and the pens.
struct MovingCoilDisplay::Geometry
{
    float cx;
    float cy;
    float R;
    float Rh;
    float Ri;
    bool vu;
    QPen scalePen;
    QPen redPen;
};

MovingCoilDisplay::MovingCoilDisplay(MovingCoilFrame *frame, MovingCoilInstrument *instrument)
    : Widget(frame->m_x0 + frame->m_pictureXOffset + frame->m_leftMargin,
             frame->m_y0 + frame->m_pictureYOffset + frame->m_topMargin, frame->m_innerWidth,
             frame->m_innerHeight, frame)
    , m_frame(frame)
    , m_instrument(instrument)
    , m_scale(dialScale(instrument))
{
    // Example: an inner width of 500 gives unit 0.5 and a tick length of 20. The pen width is
    // int(2.5)=2, kept within 2 to 5, plus 0.7, giving 2.7.
    const float unit = k();
    // Positions 0 to 1000 span 90 degrees, from -45 to +45 about the vertical.
    m_angleRange = 90.0f;
    m_tickLength = 40.0f * unit;
    m_penWidth = std::min(std::max(float(int(5.0f * unit)), 2.0f), 5.0f) + 0.7f;
    m_radiusReduction = 100.0f * unit;
    m_pivotOffset = 100.0f * unit;
    m_labelFontSize = 50.0f * unit;
    m_numericTextSize = 38.0f * unit;
    m_labelDistance = 60.0f * unit;
    m_needleGap = 20.0f * unit;
    // The font is made once here; update recolours its glyphs for the VU or scheme colours.
    m_numericFont = createVramGlyphFont(Qt::black, Qt::white, int(m_numericTextSize),
                                        numericGlyphs);
}

MovingCoilDisplay::~MovingCoilDisplay()
{
    // The display owns both lamps and the font.
    delete m_lampA;
    delete m_lampB;
    delete m_numericFont;
}

float MovingCoilDisplay::k() const
{
    return float(m_frame->m_innerWidth) / 1000.0f;
}

const MeterScale *MovingCoilDisplay::dialScale(MovingCoilInstrument *instrument)
{
    // Loudness mode takes the scale named by the loudness type of the instrument's audio group;
    // other modes take the PPM bar configuration's scale.
    if (!instrument)
        return findMeterScale(QString());
    if (instrument->MovingCoilMode.getValue() == MovingCoilModeLoudness) {
        const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
        AudioGroup *group = instrument->getAudioGroup();
        const LoudnessType *type = queries && group ? queries->getLoudnessType(group) : nullptr;
        return findMeterScale(type ? type->ScaleName.getValue() : QString());
    }
    return findMeterScale(instrument->getPpmBarConfig()->Scale.getValue());
}

float MovingCoilDisplay::angleOfPosition(float perMille) const
{
    // Position 0 gives -45, 500 gives 0 and 1000 gives +45 degrees.
    return m_angleRange * perMille / 1000.0f - m_angleRange / 2.0f;
}

void MovingCoilDisplay::setNeedleTip(int slot, float x, float y)
{
    // Slots outside the array are ignored, and needleTip returns a (0,0) point for them.
    if (slot >= 0 && slot < int(m_needleTips.size()))
        m_needleTips[size_t(slot)] = QPointF(qreal(x), qreal(y));
}

QPointF MovingCoilDisplay::needleTip(int slot) const
{
    return slot >= 0 && slot < int(m_needleTips.size()) ? m_needleTips[size_t(slot)] : QPointF();
}

void MovingCoilDisplay::resetMemory()
{
    if (m_lampA)
        m_lampA->resetMemory();
    if (m_lampB)
        m_lampB->resetMemory();
}

void MovingCoilDisplay::update(QPainter *painter, bool lampA, bool lampB, int needleIndexBase,
                               const QColor &needleColorA, const QColor &needleColorB,
                               const QString &caption)
{
    if (!painter)
        return;
    m_needleIndexBase = needleIndexBase;
    const MovingCoilFrame &f = *m_frame;
    Geometry g;
    // The pivot sits m_pivotOffset below the inner area. With unit 1 and inner height 400: cy =
    // 500 + top, R = 400, Rh = 380 and Ri = 360, so the arc peaks 100 below the top margin.
    g.cx = float(f.m_innerWidth) * 0.5f + float(f.m_leftMargin);
    g.cy = float(f.m_innerHeight) + m_pivotOffset + float(f.m_topMargin);
    g.R = float(f.m_innerHeight) + m_pivotOffset - m_radiusReduction;
    g.Rh = g.R - 0.5f * m_tickLength;
    g.Ri = g.R - m_tickLength;
    g.vu = m_instrument && m_instrument->isVu();
    g.scalePen = linePen(g.vu ? vuScaleColor : ppmScaleColor, m_penWidth, Qt::SquareCap);
    g.redPen = linePen(redColor, m_penWidth, Qt::SquareCap);

    painter->setRenderHint(QPainter::Antialiasing, true);
    // Scale drawing is clipped to the inner area; clipping is switched off again before the lamps.
    painter->setClipRect(f.m_leftMargin, f.m_topMargin, f.m_innerWidth, f.m_innerHeight,
                         Qt::ReplaceClip);
    painter->setFont(FastFont::renderFont(std::max(1, int(m_labelFontSize))));
    painter->setPen(g.scalePen);
    drawScale(painter, g);
    const float unit = k();
    // The caption's baseline point is at 400 and 500 thousandths of the width.
    painter->drawText(QPointF(qreal(400.0f * unit), qreal(500.0f * unit)), caption);
    // Percent numbers and zone use two thirds of the label font size.
    painter->setFont(FastFont::renderFont(std::max(1, int((m_labelFontSize + m_labelFontSize) / 3))));
    if (g.vu)
        drawPercentMarks(painter, g);
    drawZone(painter, g);

    const MovingCoilLampColors colors = lampColors(g.vu);
    m_numericFont->createGlyphs(colors.text, colors.background);
    painter->setClipping(false);
    // Lamp A sits 50 thousandths from the left and shows needle base; lamp B sits at 750 and shows
    // base+1.
    if (lampA)
        updateLamp(painter, m_lampA, 50.0f, needleIndexBase, needleColorA);
    if (lampB)
        updateLamp(painter, m_lampB, 750.0f, needleIndexBase + 1, needleColorB);
}

void MovingCoilDisplay::drawScale(QPainter *painter, const Geometry &g) const
{
    if (!m_scale)
        return;
    const int box = m_frame->m_innerWidth;
    for (const ScaleSegment &segment : m_scale->getSegments()) {
        // Segments with neither tick are skipped, labels included. A segment marked as both counts
        // as fine and ends at Rh. Unless the scale is fine, fine ticks get no line but still get
        // labels.
        const bool mainMark = segment.tick1 != 0;
        const bool fineMark = segment.tick2 != 0;
        if (!mainMark && !fineMark)
            continue;
        if (g.vu)
            painter->setPen(segment.level > 0.0f ? g.redPen : g.scalePen);
        const float theta = radians(angleOfPosition(segment.position));
        const float sn = std::sin(theta);
        const float cs = std::cos(theta);
        const float ro = fineMark ? g.Rh : g.R;
        if (m_scale->isFineScale() || !fineMark)
            painter->drawLine(QPointF(qreal(g.cx + sn * g.Ri), qreal(g.cy - cs * g.Ri)),
                              QPointF(qreal(g.cx + sn * ro), qreal(g.cy - cs * ro)));
        if (segment.label[0] == '\0')
            continue;
        const QString text = QString::fromLatin1(segment.label);
        const QSizeF size = textSize(painter, text, box);
        const float rl = ro + m_labelDistance;
        // Centres the label on a point m_labelDistance beyond the tick's outer end.
        painter->drawText(QPointF(qreal(g.cx + sn * rl) - size.width() / 2,
                                  qreal(g.cy - cs * rl) + size.height() / 2),
                          text);
    }
}

void MovingCoilDisplay::drawPercentMarks(QPainter *painter, const Geometry &g) const
{
    const float unit = k();
    const int box = m_frame->m_innerWidth;
    for (int percent : percentMarks) {
        // 0 percent uses -999 dB to reach the scale's low end; 50 percent gives about -6.02 dB.
        const float db = percent == 0 ? -999.0f : 20.0f * std::log10(float(percent) / 100.0f);
        const int q = m_scale ? m_scale->dbToPosition(db, 1000) : 1000;
        // The scale position is mirrored (1000 - q) before it becomes an angle.
        const float theta = radians(angleOfPosition(float(1000 - q)));
        const float sn = std::sin(theta);
        const float cs = std::cos(theta);
        // Dots of diameter 18 units sit 20 units inside Ri.
        const float rd = g.Ri - 20.0f * unit;
        const float x = g.cx + sn * rd;
        const float y = g.cy - cs * rd;
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(Qt::black));
        painter->drawEllipse(QRectF(qreal(x - 9.0f * unit), qreal(y - 9.0f * unit),
                                    qreal(18.0f * unit), qreal(18.0f * unit)));
        // Only 0, 20, 40, 60, 80 and 100 get numbers.
        if (percent % 20 != 0)
            continue;
        char number[16];
        std::snprintf(number, sizeof number, "%i", percent);
        const QString text = QString::fromLatin1(number);
        painter->setPen(g.scalePen);
        const QSizeF size = textSize(painter, text, box);
        // Numbers sit 22 units nearer the pivot than their dots.
        painter->drawText(QPointF(qreal(x - sn * 22.0f * unit) - size.width() / 2,
                                  qreal(y + cs * 22.0f * unit) + size.height() / 2),
                          text);
    }
    // Clearing the brush keeps later shapes from being filled black.
    painter->setBrush(Qt::NoBrush);
}

void MovingCoilDisplay::drawZone(QPainter *painter, const Geometry &g) const
{
    const QColor color = g.vu ? redColor : ConfigManager::getQColorSchemeColor(zoneRole);
    // The zone pen is set for every dial, but only VU dials with a scale draw the arc.
    painter->setPen(linePen(color, 15.0f * k(), Qt::FlatCap));
    if (!g.vu || !m_scale)
        return;
    const bool loudness = m_instrument->MovingCoilMode.getValue() == MovingCoilModeLoudness;
    // The zone begins at 0 dB in loudness mode and at the PPM scale offset otherwise.
    const float level = loudness ? 0.0f : m_instrument->getPpmScaleOffset();
    const int q = m_scale->dbToPosition(level, 1000);
    const QRectF box(int(g.cx - g.Ri), int(g.cy - g.Ri), int(2.0f * g.Ri), int(2.0f * g.Ri));
    // Qt arc angles are sixteenths of a degree, counter-clockwise from three o'clock. The start is
    // 16 * -45 + 1440 = 720. For q = 800 the angle is 27, so the span is 16 * (27 + 45) = 1152.
    const int start = int(16.0f * angleOfPosition(0.0f) + 1440.0f);
    const int span = int(16.0f * (angleOfPosition(float(q)) - angleOfPosition(0.0f)));
    painter->drawArc(box, start, span);
}

void MovingCoilDisplay::updateLamp(QPainter *painter, MovingCoilLamp *&lamp, float x, int needle,
                                   const QColor &border)
{
    const float unit = k();
    const MovingCoilLampColors colors = lampColors(m_instrument && m_instrument->isVu());
    // Each lamp gets picture coordinates relative to the margins, and screen coordinates from m_x0
    // and m_y0.
    const int pictureX = int(float(m_frame->m_leftMargin) + x * unit);
    const int pictureY = int(float(m_frame->m_topMargin) + 370.0f * unit);
    const QString label = m_instrument ? m_instrument->getNeedleLabel(needle) : QString();
    const bool numeric = m_instrument && m_instrument->NumericEnabled.value;
    // An existing lamp is rebuilt in place with the current label, colours and numeric setting.
    if (lamp) {
        lamp->rebuild(painter, pictureX, pictureY, label, border, numeric, colors);
        return;
    }
    lamp = new MovingCoilLamp(painter, pictureX, pictureY, int(float(m_x0) + x * unit),
                              int(float(m_y0) + 370.0f * unit), int(200.0f * unit),
                              int(50.0f * unit), m_numericTextSize, label, m_numericFont, border,
                              numeric, colors);
    // The scale's British flag is set only when the lamp is created.
    lamp->m_british = m_scale && !m_scale->isNotBritish2aScale();
}

void MovingCoilDisplay::paintDynamic()
{
    if (!m_instrument)
        return;
    // Lamps not yet created by update are skipped; each lamp shows the peak state, numeric text,
    // needle number and memory flag of its needle.
    MovingCoilLamp *lamps[] = {m_lampA, m_lampB};
    for (int slot = 0; slot < 2; ++slot) {
        if (!lamps[slot])
            continue;
        const int needle = m_needleIndexBase + slot;
        lamps[slot]->draw(m_instrument->isPeakIndicatorOn(needle),
                          m_instrument->getNeedleNumDisplayValue(needle),
                          m_instrument->getNeedleNum(needle), m_instrument->isMemoryShown());
    }
}
