/*
 * Draws a stereo correlation meter as a horizontal or vertical bar whose fill grows from a middle
 * zero point, with a scale, a channel label and, on very small horizontal bars, end labels. The
 * constructor classifies the size first; only a view that is not too small gets its frame sprite
 * and scale, and each paint pass checks m_tooSmall before touching either. The frame is painted
 * once into a VRAM sprite and copied every dynamic pass. The label and the fill that fillOf
 * derives from the instrument's first correlation word are then drawn over it.
 */
#include "instrumentview/stereocorrelatorbarview.h"

#include "config/configmanager.h"
#include "instrument/meterscalelookup.h"
#include "instrument/ssamcinstrument.h"
#include "instrumentview/barframe.h"
#include "instrumentview/colorroles.h"
#include "instrumentview/scaleview.h"
#include "view/fastfont.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"
#include "view/vramsprite.h"

#include <QPainter>

#include <algorithm>

namespace {

// The fill area lies this far inside the frame on every side.
const int innerMargin = 5;

// Used by both frame outlines: a one-pixel solid pen in the scheme colour of the given role.
QPen framePen(int role)
{
    return QPen(QBrush(ConfigManager::getQColorSchemeColor(role)), 1, Qt::SolidLine, Qt::SquareCap,
                Qt::BevelJoin);
}

} // namespace

StereoCorrelatorBarView::StereoCorrelatorBarView(int x0, int y0, int width, int height,
                                                 SsaMcInstrument *instrument)
    : Widget(x0, y0, width, height, nullptr),
      m_instrument(instrument),
      m_horizontal(instrument->BarOrientation.getValue() == BarOrientationHorizontal)
{
    // Sets the size flags that createFrame and createScale read, so it must run before them.
    classify();
    // A too small view keeps a null frame and no scale; paintDynamic and paintUpdate return before
    // using them.
    if (m_tooSmall)
        return;
    createFrame();
    createScale();
}

StereoCorrelatorBarView::~StereoCorrelatorBarView()
{
    delete m_frame;
}

void StereoCorrelatorBarView::classify()
{
    const int w = m_width;
    const int h = m_height;
    if (m_horizontal) {
        // Horizontal bars go by height, verySmall implies small, and m_short stays false; height
        // 30 sets both verySmall and small, height 40 only small, and height 60 neither.
        m_tooSmall = h <= 21 || w <= 79;
        m_verySmall = h >= 22 && h <= 31;
        m_small = h >= 22 && h <= 59;
        return;
    }
    // Vertical bars go by width, and m_short also marks heights 88 to 99, which pulls the frame up
    // in createFrame.
    m_tooSmall = w <= 33 || h <= 87;
    m_verySmall = w >= 34 && w <= 39;
    m_small = w >= 34 && w <= 59;
    m_short = h >= 88 && h <= 99;
}

void StereoCorrelatorBarView::createFrame()
{
    // Small bars get a 14-pixel frame and others 20, leaving an inner fill of 4 or 10 pixels after
    // innerMargin on both sides.
    const int thickness = m_small ? 14 : 20;
    if (m_horizontal) {
        m_frameWidth = m_width - 30;
        m_frameHeight = thickness;
        m_frameX = (m_width - m_frameWidth) / 2;
        // The frame keeps a 15-pixel margin left and right and drops below centre by 18 pixels
        // (normal) or 8 (small) to make room for the scale and label above; a very small bar stays
        // centred.
        m_frameY = (m_height - m_frameHeight) / 2 + (!m_small ? 18 : !m_verySmall ? 8 : 0);
    } else {
        m_frameWidth = thickness;
        m_frameHeight = m_height - 25;
        // Vertical frames shift right of centre by 10 pixels, or 7 when small, leaving room for
        // the scale on the left, and start 25 pixels down, or 12 when short.
        m_frameX = (m_width - m_frameWidth) / 2 + (m_small ? 7 : 10);
        m_frameY = m_short ? 12 : 25;
    }
    m_innerX = m_frameX + innerMargin;
    m_innerY = m_frameY + innerMargin;
    m_innerWidth = m_frameWidth - 2 * innerMargin;
    m_innerHeight = m_frameHeight - 2 * innerMargin;

    // The notches mark the zero point in the middle of the bar.
    const int n = m_horizontal && m_frameWidth / 2 - 1 > 9 ? m_frameWidth / 2 - 1 : 0;
    // A notch depth is set only along the bar's long axis and only when half the frame length
    // exceeds 9, otherwise 0; a horizontal frame 100 wide gets n = 49 and m = 0.
    const int m = !m_horizontal && m_frameHeight / 2 > 9 ? m_frameHeight / 2 : 0;
    // The inner path lies 2 pixels further in (offset 3 instead of 1), so its notches are 2
    // shorter; an absent notch stays 0.
    const auto inner = [](int notch) { return notch ? notch - 2 : 0; };

    m_frame = new VramSprite(m_frameWidth, m_frameHeight,
                             ConfigManager::getSM502SchemeColor(backgroundRole));
    QPainter *painter = m_frame->getPainter();
    // Clears the whole sprite to the background first, so pixels outside both paths are
    // background.
    painter->fillRect(0, 0, m_frameWidth, m_frameHeight,
                      ConfigManager::getQColorSchemeColor(backgroundRole));
    painter->setPen(framePen(outerFrameRole));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(createBarFramePathPath(1, 1, m_frameWidth - 2, m_frameHeight - 2, 10, n, 0,
                                             n, m, 0, m));
    // The inner frame path is both stroked and filled in the inner frame colour.
    painter->setPen(framePen(innerFrameRole));
    painter->setBrush(ConfigManager::getQColorSchemeColor(innerFrameRole));
    painter->drawPath(createBarFramePathPath(3, 3, m_frameWidth - 6, m_frameHeight - 6, 5,
                                             inner(n), 0, inner(n), inner(m), 0, inner(m)));
    m_frame->finishPainting();
}

void StereoCorrelatorBarView::createScale()
{
    // The name follows the size class, with very small taking precedence over small.
    const char *name = m_verySmall ? "StereoCorrelatorVerySmall"
                       : m_small   ? "StereoCorrelatorSmall"
                                   : "StereoCorrelator";
    const MeterScale *scale = findMeterScale(QLatin1String(name));
    if (m_horizontal) {
        // The horizontal scale sits above the frame, 22 pixels up or 21 when small; a very small
        // bar's 10-pixel-high scale moves 14 pixels back down.
        const int y = m_y0 + m_frameY - (m_small ? 21 : 22) + (m_verySmall ? 14 : 0);
        // It spans the inner width, and its middle argument, m_innerWidth / 2, is the same half
        // length the fill grows from.
        m_scale = std::make_shared<ScaleView>(m_x0 + m_innerX, y, m_innerWidth,
                                              m_verySmall ? 10 : 22, m_width, m_height, fastFont10,
                                              scale, 1, 0, 0, 0, m_innerWidth / 2, false,
                                              !m_verySmall, false);
        return;
    }
    // The vertical scale's width is measured first so that it can be placed left of the frame with
    // a 3-pixel gap, 2 when small.
    const int s = computeScaleWidth(m_width, m_height, fastFont10, scale, 0, false, 0);
    m_scale = std::make_shared<ScaleView>(m_x0 + m_frameX - 3 - s + (m_small ? 1 : 0),
                                          m_y0 + m_innerY, s, m_innerHeight, m_width, m_height,
                                          fastFont10, scale, 0, 0, 0, 0, m_innerHeight / 2, false,
                                          true, false);
}

void StereoCorrelatorBarView::paintUpdate()
{
    // Only a view that is not too small has a scale.
    if (!m_tooSmall && m_scale)
        m_scale->paintUpdate();
    // paintEndLabels checks its own conditions and returns for all but very small horizontal bars.
    paintEndLabels();
}

// The scale of a very small horizontal bar has no room for labels above its
// ticks; the ends of the bar are named in the margins beside the frame.
void StereoCorrelatorBarView::paintEndLabels()
{
    if (m_tooSmall || !m_verySmall || !m_horizontal || !fastFont10 || !drawBuffer)
        return;
    const uint16_t color = ConfigManager::getSM502SchemeColor(labelRole);
    const int height = fastFont10->pixelSize();
    const int y = m_y0 + m_frameY + (m_frameHeight - height) / 2;
    // right is the first column after the frame, so the +1 box fills the margin between the frame
    // and the view's right edge, as the -1 box fills the left one.
    const int right = m_frameX + m_frameWidth;
    fastFont10->drawTextInBox(m_x0, y, m_frameX, height, color, "-1", FastFont::AlignCenter, drawBuffer,
                              framebufferDims);
    fastFont10->drawTextInBox(m_x0 + right, y, m_width - right, height, color, "+1", FastFont::AlignCenter,
                              drawBuffer, framebufferDims);
}

StereoCorrelatorBarView::Fill StereoCorrelatorBarView::fillOf(int word, int halfLength)
{
    // Only the low 24 bits carry the value; moving them to the top of a 32-bit word and dividing
    // by 2^31 reads them as a signed fraction c in [-1, 1).
    const uint32_t bits = uint32_t(word) & 0xFFFFFF;
    const float c = float(int32_t(bits << 8)) * (1.0f / 2147483648.0f);
    // With halfLength 50: 0x400000 gives c = 0.5 and a = 25; 0x800000 gives c = -1 and a = -50;
    // 0x7FFFFF gives just under 50, held to at most 49 by the check below.
    int a = int(c * float(halfLength));
    a = std::max(a, -halfLength);
    if (a >= halfLength)
        a = halfLength - 1;
    int role = neutralRole;
    // Values from 0xF80000 to 0x080000, wrapping through 0 (about -1/16 to +1/16), keep the
    // neutral role; below that is negative, above it positive.
    if (bits >= 0x800000 && bits <= 0xF7FFFF)
        role = negativeRole;
    else if (bits >= 0x080001 && bits <= 0x7FFFFF)
        role = positiveRole;
    return {a, role};
}

void StereoCorrelatorBarView::paintLabel()
{
    // The channel label is drawn only on bars that are not small, very small included.
    if (m_small || !fastFont10 || !drawBuffer)
        return;
    // The text joins the first two user channel labels with " <> " and is converted to Latin-1 for
    // the fast font.
    const QByteArray text = (m_instrument->getUserChannelLabel(0) + QStringLiteral(" <> ")
                             + m_instrument->getUserChannelLabel(1))
                                .toLatin1();
    const int fontHeight = fastFont10->pixelSize();
    const uint16_t color = ConfigManager::getSM502SchemeColor(labelRole);
    if (m_horizontal)
        fastFont10->drawMultiLineText(m_x0 + 20, m_y0 + m_frameY - 35, m_width - 40, fontHeight,
                                      color, text.constData(), FastFont::AlignCenter, drawBuffer,
                                      framebufferDims);
    else
        fastFont10->drawMultiLineText(m_x0, m_y0 + 5, m_width, fontHeight + 3, color,
                                      text.constData(), FastFont::AlignCenter, drawBuffer,
                                      framebufferDims);
}

void StereoCorrelatorBarView::paintDynamic()
{
    if (m_tooSmall)
        return;
    // The sprite covers the inner area too, so copying it every pass covers the previous fill
    // before the new one is drawn.
    m_frame->drawKeyed(m_x0 + m_frameX, m_y0 + m_frameY);
    paintLabel();
    const int half = m_horizontal ? m_innerWidth / 2 : m_innerHeight / 2;
    // Only the first correlation word of the instrument is shown.
    const Fill fill = fillOf(m_instrument->getSsaCorrDat(0), half);
    const uint16_t color = ConfigManager::getSM502SchemeColor(fill.colorRole);
    const int a = fill.length;
    if (m_horizontal) {
        const int zero = m_x0 + m_innerX + half;
        // Positive fills run right from the zero column, negative ones run left and end before it,
        // and zero draws a 2-pixel marker at zero - 1 and zero; half 45 with a = -10 fills 10
        // columns starting at zero - 10.
        const int from = a > 0 ? zero : a == 0 ? zero - 1 : zero + a;
        fillRect(from, m_y0 + m_innerY, a == 0 ? 2 : std::abs(a), m_innerHeight, color);
    } else {
        const int zero = m_y0 + m_innerY + half;
        // Vertically, positive values grow upward, so a fill with a > 0 ends at the zero row and a
        // negative one starts there.
        const int from = a > 0 ? zero - a : a == 0 ? zero - 1 : zero;
        fillRect(m_x0 + m_innerX, from, m_innerWidth, a == 0 ? 2 : std::abs(a), color);
    }
}
