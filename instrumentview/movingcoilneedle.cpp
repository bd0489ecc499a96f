/*
 * Draws one dial needle straight into the screen pages. The constructor wraps each existing page's
 * memory in a QImage with its own antialiased painter. setClipping gives all those painters the
 * rotation transform and a clip rectangle. paintDynamic turns the instrument's needle word into an
 * angle, computes pivot and tip and stores the tip in the display. paintDynamicFramebuffer must
 * follow it in the same frame, because it uses that pivot and tip. It hands the line's rectangle
 * to the frame for restoring and draws the line on the page being drawn.
 */
#include "instrumentview/movingcoilneedle.h"

#include "instrument/movingcoilinstrument.h"
#include "instrumentview/movingcoildisplay.h"
#include "instrumentview/movingcoilframe.h"
#include "instrumentview/movingcoilview.h"
#include "view/linuxfbdev.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// The float nearest to 1 / 8388607: a needle word times this is the scale
// fraction.
const float wordScale = 1.192093e-07f;

// Logical screen coordinates onto the page, as the drawing routines turn
// pixels: a logical pixel covers exactly the device pixel it maps to, so a
// line is drawn the same in every rotation.
QTransform pageTransform()
{
    const qreal w = framebufferWidth;
    const qreal h = framebufferHeight;
    switch (screenRotation) {
    case 1:
        return QTransform(0, 1, -1, 0, w, 0);
    case 2:
        return QTransform(-1, 0, 0, -1, w, h);
    case 3:
        return QTransform(0, 1, 1, 0, 0, 0);
    default:
        return QTransform();
    }
}

} // namespace

MovingCoilNeedle::MovingCoilNeedle(MovingCoilView *view, MovingCoilDisplay *display,
                                   MovingCoilInstrument *instrument, const QColor &color,
                                   int needleNumber)
    : Widget(display->m_x0, display->m_y0, display->getWidth(), display->getHeight(), display)
    , m_view(view)
    , m_display(display)
    , m_instrument(instrument)
    , m_color(color)
    , m_needleNumber(needleNumber)
{
    for (size_t page = 0; page < m_pageImages.size(); ++page) {
        // Pages without memory get no image or painter; later drawing skips them.
        if (!screenPages[page])
            continue;
        // The image points at the page's own memory, 2 bytes per RGB16 pixel: a page 800 pixels
        // wide has 1600 bytes per line, and drawing changes the page directly.
        m_pageImages[page] = std::make_unique<QImage>(
            reinterpret_cast<uchar *>(screenPages[page]), framebufferWidth, framebufferHeight,
            framebufferWidth * 2, QImage::Format_RGB16);
        m_pagePainters[page] = std::make_unique<QPainter>(m_pageImages[page].get());
        m_pagePainters[page]->setRenderHint(QPainter::Antialiasing, true);
    }
}

MovingCoilNeedle::~MovingCoilNeedle()
{
    // The painters end before the pictures they paint on.
    for (auto &painter : m_pagePainters)
        painter.reset();
    for (auto &image : m_pageImages)
        image.reset();
}

void MovingCoilNeedle::configure(const QColor &color, int needleNumber, float slot)
{
    m_color = color;
    m_needleNumber = needleNumber;
    // Truncated toward zero, then held to 0 or 1: 1.7 gives 1, -0.5 gives 0, 3 gives 1.
    m_slot = std::min(std::max(int(slot), 0), 1);
}

void MovingCoilNeedle::resetMemory()
{
    // Below any possible position (the most negative word gives about -256), so the next frame's
    // position replaces it.
    m_maximum = -999.0f;
}

void MovingCoilNeedle::setClipping()
{
    const int line = getClippingLine();
    // Painters are only reconfigured when the clipping line moves.
    if (line == m_lastClippingLine)
        return;
    const int height = line < m_y0 + m_height ? line - m_y0 - 2 : m_height;
    const QTransform transform = pageTransform();
    for (auto &painter : m_pagePainters) {
        if (!painter)
            continue;
        // The transform is set first so the clip rectangle is given in logical screen coordinates.
        painter->setTransform(transform);
        painter->setClipRect(QRect(m_x0, m_y0, m_width, std::max(height, 0)), Qt::ReplaceClip);
    }
    m_lastClippingLine = line;
}

float MovingCoilNeedle::positionOfWord(int word)
{
    // Word 8388607 gives about 1.0 and 4194304 about 0.5.
    return float(word) * wordScale;
}

float MovingCoilNeedle::angleOf(float position) const
{
    const float range = m_display->m_angleRange;
    // With a range of 90: position 0 gives -45, 0.5 gives 0 and 1 gives 45; 1.2 would give 63 and
    // is held to 45.
    const float angle = position * range + range * -0.5f;
    return std::min(std::max(angle, range * -0.5f), range * 0.5f);
}

void MovingCoilNeedle::paintDynamic()
{
    if (m_view && m_view->isTooSmall())
        return;
    float position = positionOfWord(m_instrument ? m_instrument->getNeedle(m_needleNumber) : 0);
    // The maximum follows the live position also while memory is shown.
    if (position > m_maximum)
        m_maximum = position;
    if (m_instrument && m_instrument->isMemoryShown())
        position = m_maximum;
    // Angle 0 points up, so the sine gives the sideways reach and the cosine the upward reach.
    const float radians = float(double(angleOf(position)) * M_PI / 180.0);
    const float sn = std::sin(radians);
    const float cs = std::cos(radians);
    m_pivotX = float(m_width) * 0.5f + float(m_x0);
    // The pivot is centred horizontally and lies m_pivotOffset below the area's bottom.
    m_pivotY = float(m_height) + m_display->m_pivotOffset + float(m_y0);
    const float length = (float(m_display->m_frame->m_innerHeight) + m_display->m_pivotOffset
                          - m_display->m_radiusReduction)
                         - m_display->m_needleGap;
    // Screen y grows downward, hence the minus: at 45 degrees and a length of 100 the tip is about
    // 70.7 right of and above the pivot.
    m_tipX = m_pivotX + length * sn;
    m_tipY = m_pivotY - length * cs;
    m_display->setNeedleTip(m_slot, m_tipX, m_tipY);
}

void MovingCoilNeedle::paintDynamicFramebuffer()
{
    if (m_view && m_view->isTooSmall())
        return;
    // The rectangle is registered before any page check, so the frame restores it when this page
    // comes round even if nothing was drawn.
    m_display->m_frame->addRestoreBackgroundRect(int(m_pivotX), int(m_pivotY), int(m_tipX),
                                                 int(m_tipY));
    if (drawPageIndex < 0 || drawPageIndex >= int(m_pagePainters.size()))
        return;
    QPainter *painter = m_pagePainters[size_t(drawPageIndex)].get();
    if (!painter)
        return;
    painter->setPen(QPen(QBrush(m_color), qreal(strokeWidth()), Qt::SolidLine, Qt::SquareCap,
                         Qt::BevelJoin));
    painter->drawLine(QPointF(qreal(m_pivotX), qreal(m_pivotY)),
                      QPointF(qreal(m_tipX), qreal(m_tipY)));
}

float MovingCoilNeedle::strokeWidth() const
{
    const float width = m_display->m_penWidth;
    if (m_slot != 1)
        return width;
    // The second needle stays visible around the first where they meet.
    const QPointF first = m_display->needleTip(0);
    const float dx = float(first.x()) - m_tipX;
    const float dy = float(first.y()) - m_tipY;
    return dx * dx + dy * dy < 4.0f ? width + 2.0f : width;
}
