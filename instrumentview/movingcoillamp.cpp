/*
 * Makes a needle dial's peak lamp pictures and draws the lamp and its read-out every frame.
 * makePictures paints the read-out box into the dial picture being built. It then creates lit and
 * unlit sprites of the lamp and caches the background in RGB565. draw blits the lamp picture for
 * the current state below the read-out box. For a numeric lamp it then clears the box, feeds the
 * peak memory and writes the centred text. rebuild reuses the same path for a new dial picture.
 */
#include "instrumentview/movingcoillamp.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "instrumentview/barframe.h"
#include "instrumentview/colorroles.h"
#include "utility/dspvalueformat.h"
#include "view/fastfont.h"
#include "view/sm502instructionemulation.h"
#include "view/vramglyphfont.h"
#include "view/vramsprite.h"

#include <QPainter>
#include <QPen>
#include <QRadialGradient>

#include <algorithm>

namespace {

// Scheme role of the read-out box.

QPen outlinePen(const QColor &color)
{
    return QPen(QBrush(color), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

bool isBlack(const QColor &color)
{
    // QColor::rgb() reports every colour as opaque, so alpha is ignored in the comparison.
    return color.rgb() == QColor(Qt::black).rgb();
}

} // namespace

MovingCoilLamp::MovingCoilLamp(QPainter *painter, int pictureX, int pictureY, int screenX,
                               int screenY, int width, int height, float textSize,
                               const QString &label, VramGlyphFont *font, const QColor &border,
                               bool numeric, const MovingCoilLampColors &colors)
    : m_screenX(screenX)
    , m_screenY(screenY)
    , m_width(width)
    , m_height(height)
    , m_font(font)
    , m_numeric(numeric)
    , m_colors(colors)
    , m_textPixelSize(int(textSize))
{
    makePictures(painter, pictureX, pictureY, label, border);
}

MovingCoilLamp::~MovingCoilLamp()
{
    delete m_litImage;
    delete m_unlitImage;
}

void MovingCoilLamp::rebuild(QPainter *painter, int pictureX, int pictureY, const QString &label,
                             const QColor &border, bool numeric,
                             const MovingCoilLampColors &colors)
{
    m_numeric = numeric;
    m_colors = colors;
    makePictures(painter, pictureX, pictureY, label, border);
}

void MovingCoilLamp::makePictures(QPainter *painter, int pictureX, int pictureY,
                                  const QString &label, const QColor &border)
{
    // The box is only painted for a numeric lamp whose unlit colour is not black, and only when a
    // painter is given.
    if (m_numeric && !isBlack(m_colors.unlit) && painter)
        drawMovingCoilLampBackground(painter, pictureX, pictureY, m_width, m_height);
    // The new pictures are made while the old ones still exist, since their video memory is passed
    // in; the old ones are deleted only afterwards.
    VramSprite *lit = createMovingCoilOverIndicator(
        m_colors.background, m_colors.text, border, m_colors.lit, m_width, m_height, true,
        float(m_textPixelSize), label, m_litImage ? m_litImage->vram() : nullptr);
    VramSprite *unlit = createMovingCoilOverIndicator(
        m_colors.background, m_colors.text, border, m_colors.unlit, m_width, m_height, false,
        float(m_textPixelSize), label, m_unlitImage ? m_unlitImage->vram() : nullptr);
    delete m_litImage;
    delete m_unlitImage;
    m_litImage = lit;
    m_unlitImage = unlit;
    // Cached so each frame's box fill needs no colour conversion.
    m_background565 = toRgb565(m_colors.background);
}

void MovingCoilLamp::draw(bool lit, const char *text, int word, bool memory)
{
    // The lamp sits one box height below the read-out.
    if (VramSprite *picture = lit ? m_litImage : m_unlitImage)
        picture->draw(m_screenX, m_screenY + m_height);
    if (!m_numeric)
        return;
    // Clears the previous frame's text before new glyphs are written.
    fillRect(m_screenX, m_screenY, m_width, m_height, m_background565);
    // The memory is fed every frame, also while it is not shown, so its largest value stays
    // current; a null text counts as empty.
    m_memory.update(dspWordToDb(word), text ? text : "");
    const QByteArray shown = readoutText(memory ? m_memory.getMemoryDisplayValue() : text);
    if (m_font)
        m_font->drawText(m_screenX + (m_width - m_font->getTextWidth(shown.constData())) / 2,
                         m_screenY, shown.constData());
}

QByteArray MovingCoilLamp::readoutText(const char *text) const
{
    QByteArray shown(text ? text : "");
    // A blank read-out (no value) stays blank rather than a lone unit.
    if (m_british && globalConfig.UnitsEnabled.value && !shown.trimmed().isEmpty())
        shown += " dB";
    return shown;
}

void MovingCoilLamp::resetMemory()
{
    m_memory.reset();
}

VramSprite *createMovingCoilOverIndicator(const QColor &key, const QColor &textColor,
                                          const QColor &border, const QColor &lamp, int w, int h,
                                          bool lit, float textSize, const QString &text,
                                          uint16_t *vram)
{
    auto *picture = new VramSprite(w, h, toRgb565(key), vram);
    QPainter *painter = picture->getPainter();
    painter->fillRect(0, 0, w, h, key);
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The frame path starts one pixel in so the 1-pixel outline stays inside the sprite.
    const QPainterPath path = createBarFramePathPath(1, 1, w - 1, h - 1, 5, 0, 0, 0, 0, 0, 0);
    if (!isBlack(lamp)) {
        // The radius is the larger side, so the lamp colour itself is reached only outside the
        // box: in a 40 by 20 lamp the corners lie about 22 pixels, 56 percent of the radius, from
        // the centre.
        QRadialGradient gradient(w / 2, h / 2, std::max(w, h));
        gradient.setColorAt(0, lit ? lamp.lighter(160) : lamp.darker(160));
        gradient.setColorAt(1, lamp);
        painter->fillPath(path, gradient);
    }
    painter->strokePath(path, outlinePen(border));
    if (!text.isEmpty()) {
        // The font size is held to at least 1 pixel.
        painter->setFont(FastFont::renderFont(std::max(1, int(textSize))));
        painter->setPen(outlinePen(textColor));
        painter->drawText(QRect(0, 0, w, h), Qt::AlignCenter, text);
    }
    picture->finishPainting();
    return picture;
}

void drawMovingCoilLampBackground(QPainter *painter, int x, int y, int w, int h)
{
    const QColor color = ConfigManager::getQColorSchemeColor(readoutBoxRole);
    const QPainterPath path = createBarFramePathPath(x, y, w, h, 10, 0, 0, 0, 0, 0, 0);
    // save and restore leave the caller's pen and brush unchanged for the rest of the scale
    // drawing.
    painter->save();
    painter->setPen(outlinePen(color));
    painter->setBrush(QBrush(color));
    painter->drawPath(path);
    painter->restore();
}
