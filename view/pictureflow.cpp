/*
 * Connects the widget to the PictureFlowState it owns: setters and input change the state's
 * slides, sizes and indices, then ask for a render. The state's render timer calls render(), which
 * rebuilds the RGB565 frame, and paintEvent copies that frame to the screen. showPrevious,
 * showNext and showSlide set a target index and start the tick timer, whose events reach
 * timerEvent and advance the animation. Drags become slide counts by distance and speed, and
 * presses that stay within the click slop act as clicks.
 */
#include "view/pictureflow.h"

#include "view/pictureflowstate.h"

#include "utility/microseconds.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstdlib>

PictureFlow::PictureFlow(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<PictureFlowState>(this))
{
    connect(&m_state->m_renderTimer, &QTimer::timeout, this, &PictureFlow::render);
    // The frame covers the whole widget: nothing behind it needs painting.
    setAttribute(Qt::WA_StaticContents, true);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setAttribute(Qt::WA_NoSystemBackground, true);
}

PictureFlow::~PictureFlow()
{
    // The tick timer delivers its events to this widget, so both timers stop before the state
    // holding them is destroyed.
    m_state->m_tickTimer.stop();
    m_state->m_renderTimer.stop();
}

int PictureFlow::slideCount() const
{
    return m_state->slideCount();
}

void PictureFlow::setSlideCount(int count)
{
    // Negative counts become 0, and every prepared surface is dropped, not only those past the new
    // end.
    count = std::max(count, 0);
    m_state->m_pictures.resize(size_t(count));
    m_state->m_captionTexts.resize(size_t(count));
    m_state->m_preparedSurfaces.clear();
    m_state->layOutSlides();
    m_state->triggerRender();
}

int PictureFlow::currentSlide() const
{
    return m_state->m_middleIndex;
}

QSize PictureFlow::slideSize() const
{
    return QSize(m_state->m_slideWidth, m_state->m_slideHeight);
}

void PictureFlow::setSlideSize(QSize size)
{
    m_state->m_slideWidth = size.width();
    m_state->m_slideHeight = size.height();
    // recalculate keeps the frame size, redoes the side geometry from the new width and drops the
    // surfaces prepared at the old size.
    m_state->recalculate(m_state->m_frameImage.width(), m_state->m_frameImage.height());
    // The side distances follow the slide width at once, not at the next move.
    m_state->layOutSlides();
    m_state->triggerRender();
}

int PictureFlow::zoomFactor() const
{
    return m_state->m_zoomPercent;
}

void PictureFlow::setZoomFactor(int percent)
{
    // The zoom divides the frame height in renderSlide, so values below 1 are refused.
    if (percent < 1)
        return;
    m_state->m_zoomPercent = percent;
    m_state->recalculate(m_state->m_frameImage.width(), m_state->m_frameImage.height());
    m_state->triggerRender();
}

QImage PictureFlow::pictureAt(int index) const
{
    return m_state->isValidIndex(index) ? m_state->m_pictures[size_t(index)] : QImage();
}

void PictureFlow::setPicture(int index, const QImage &image)
{
    if (!m_state->isValidIndex(index))
        return;
    m_state->m_pictures[size_t(index)] = image;
    m_state->m_preparedSurfaces.remove(index);
    m_state->triggerRender();
}

void PictureFlow::setCaptionText(int index, const QString &text)
{
    if (index >= 0 && size_t(index) < m_state->m_captionTexts.size())
        m_state->m_captionTexts[size_t(index)] = text;
}

void PictureFlow::setPicture(int index, const QPixmap &pixmap)
{
    setPicture(index, pixmap.toImage());
}

void PictureFlow::setCurrentSlide(int index)
{
    PictureFlowState &s = *m_state;
    s.m_tickTimer.stop();
    s.m_direction = 0;
    // Jumps without animation. The index is clamped, or becomes -1 for an empty list, and the
    // position is 16.16 fixed point, so slide 3 gives 196608.
    index = s.slideCount() > 0 ? std::clamp(index, 0, s.slideCount() - 1) : -1;
    s.m_targetIndex = index;
    s.m_middleIndex = index;
    s.m_animPosition = index * 65536;
    s.layOutSlides();
    s.triggerRender();
}

void PictureFlow::clear()
{
    setSlideCount(0);
}

void PictureFlow::render()
{
    m_state->renderFrame();
    update();
}

void PictureFlow::showPrevious()
{
    PictureFlowState &s = *m_state;
    // When already moving left, the target goes two back and the running ticks pick it up.
    // Otherwise startAnimation does nothing while ticks run, and animationTick reverses when the
    // target lies behind.
    if (s.m_direction < 0) {
        s.m_targetIndex = std::max(s.m_middleIndex - 2, 0);
    } else if (s.m_middleIndex > 0) {
        s.m_targetIndex = s.m_middleIndex - 1;
        s.startAnimation();
    }
}

void PictureFlow::showNext()
{
    PictureFlowState &s = *m_state;
    const int last = s.slideCount() - 1;
    if (s.m_direction > 0) {
        s.m_targetIndex = std::min(s.m_middleIndex + 2, last);
    } else if (s.m_middleIndex < last) {
        s.m_targetIndex = s.m_middleIndex + 1;
        s.startAnimation();
    }
}

void PictureFlow::showSlide(int index)
{
    PictureFlowState &s = *m_state;
    if (s.slideCount() == 0)
        return;
    index = std::clamp(index, 0, s.slideCount() - 1);
    if (index == s.m_middleIndex)
        return;
    s.m_targetIndex = index;
    s.startAnimation();
}

void PictureFlow::mousePressEvent(QMouseEvent *event)
{
    PictureFlowState &s = *m_state;
    s.m_pressPoint = event->pos();
    s.m_lastPoint = event->pos();
    s.m_lastPointTime = getMicroseconds();
    s.m_dragAccumulator = 0;
    s.m_clickCandidate = true;
    emit inputReceived();
}

// Returns a multiplier in tenths, from 10 to 40, based on the speed in tenths of the frame width
// per second. With a 600-pixel frame (unit 60), 12 pixels in 20 ms give v = 10 and 10 / 3 + 10 =
// 13, while 30 pixels in 10 ms give 50, which is capped at 40.
int PictureFlow::dragSpeed(int dx) const
{
    const PictureFlowState &s = *m_state;
    const int64_t elapsedMs = s.m_lastPointTime < 0 ? 0 : (getMicroseconds() - s.m_lastPointTime) / 1000;
    // Tenths of the frame width per second; a frame narrower than ten
    // pixels has no such unit and drags at the plain speed.
    const int unit = s.m_frameImage.width() / 10;
    if (elapsedMs <= 0 || unit == 0)
        return 10;
    const int64_t v = int64_t(std::abs(dx)) * 1000 / elapsedMs / unit;
    if (v <= 9)
        return 10;
    return v <= 40 ? int(v / 3 + 10) : 40;
}

void PictureFlow::mouseMoveEvent(QMouseEvent *event)
{
    PictureFlowState &s = *m_state;
    const int dx = event->x() - s.m_lastPoint.x();
    bool dragging = true;
    // Inside the slop the raw pixels are gathered unscaled; the move that crosses the slop is
    // counted again, scaled, below.
    if (s.m_clickCandidate) {
        s.m_dragAccumulator += dx;
        if (std::abs(s.m_dragAccumulator) <= s.m_clickSlop)
            dragging = false;
        else
            s.m_clickCandidate = false;
    }
    if (dragging) {
        s.m_dragAccumulator += dx * dragSpeed(dx);
        // A frame narrower than three pixels has no drag distance per slide.
        const int perSlide = s.m_dragPerSlide * 10;
        // The accumulator is in tenths of a pixel, so with a 600-pixel frame one slide is 2000, or
        // 200 pixels at the plain speed. A drag to the right goes to earlier slides, counted from
        // the target, and the remainder is kept.
        const int slides = perSlide != 0 ? s.m_dragAccumulator / perSlide : 0;
        if (slides != 0) {
            showSlide(s.m_targetIndex - slides);
            s.m_dragAccumulator -= slides * perSlide;
        }
    }
    s.m_lastPoint = event->pos();
    s.m_lastPointTime = getMicroseconds();
    emit inputReceived();
}

void PictureFlow::mouseReleaseEvent(QMouseEvent *event)
{
    PictureFlowState &s = *m_state;
    if (s.m_clickCandidate) {
        // With a 600-pixel frame and 200-pixel slides, x below 200 goes back, x above 400 goes
        // forward, and anything between activates the slide.
        const int side = (s.m_frameImage.width() - s.m_slideWidth) / 2;
        if (event->x() < side)
            showPrevious();
        else if (event->x() > side + s.m_slideWidth)
            showNext();
        else
            emit itemActivated(s.m_targetIndex);
        event->accept();
    }
    emit inputReceived();
}

void PictureFlow::keyPressEvent(QKeyEvent *event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Select:
        emit itemActivated(m_state->m_targetIndex);
        break;
    case Qt::Key_Left:
        if (control)
            showSlide(m_state->m_middleIndex - 10);
        else
            showPrevious();
        break;
    case Qt::Key_Right:
        if (control)
            showSlide(m_state->m_middleIndex + 10);
        else
            showNext();
        break;
    default:
        // Unhandled keys stay ignored so that Qt passes them to the parent.
        event->ignore();
        return;
    }
    event->accept();
}

void PictureFlow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawImage(QPoint(0, 0), m_state->m_frameImage);
}

void PictureFlow::resizeEvent(QResizeEvent *event)
{
    m_state->recalculate(width(), height());
    m_state->triggerRender();
    QWidget::resizeEvent(event);
}

void PictureFlow::timerEvent(QTimerEvent *event)
{
    // Only the state's tick timer drives the animation.
    if (event->timerId() == m_state->m_tickTimer.timerId())
        m_state->animationTick();
    else
        QWidget::timerEvent(event);
}
