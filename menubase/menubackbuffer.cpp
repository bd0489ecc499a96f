/*
 * Holds an RGB565 image and one QPainter on it. growClip widens the painter's clip as widgets
 * change, paint redraws the menu within it, changedRegion reports it, and restartClip drops it by
 * replacing the painter.
 */
#include "menubase/menubackbuffer.h"

#include "view/widget.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

MenuBackBuffer::~MenuBackBuffer()
{
    delete m_painter;
    delete m_image;
}

void MenuBackBuffer::create(int width, int height)
{
    // The painter is deleted before the image it is still active on.
    delete m_painter;
    delete m_image;
    m_image = new QImage(width, height, QImage::Format_RGB16);
    m_image->fill(0);
    m_painter = new QPainter(m_image);
}

void MenuBackBuffer::growClip(const QRect &area)
{
    // Each side grows by two pixels, clamped to the image; example: area (10, 10, 20×20) gives
    // corners (8, 8) and (31, 31), a 24×24 rectangle united with the clip so far.
    const QPoint topLeft(std::max(area.left() - 2, 0), std::max(area.top() - 2, 0));
    const QPoint bottomRight(std::min(area.left() + area.width() + 2, m_image->width()) - 1,
                             std::min(area.top() + area.height() + 2, m_image->height()) - 1);
    m_painter->setClipRegion(m_painter->clipRegion().united(QRect(topLeft, bottomRight)));
}

void MenuBackBuffer::clipAll()
{
    m_painter->setClipRect(m_image->rect());
}

void MenuBackBuffer::paint(Widget *menu)
{
    menu->paintRecursive(m_painter);
}

QRegion MenuBackBuffer::changedRegion() const
{
    // With no clip set, as after create or restartClip, the whole image counts as changed.
    return m_painter->hasClipping() ? m_painter->clipRegion() : QRegion(m_image->rect());
}

void MenuBackBuffer::restartClip()
{
    delete m_painter;
    m_painter = new QPainter(m_image);
}
