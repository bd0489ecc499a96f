/*
 * Keeps one ARGB32 picture: getPainter starts it afresh, filled with the background,
 * finishPainting ends the painter, and draw converts the image into drawBuffer at a screen
 * position.
 */
#include "view/imagesprite.h"

#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"

#include <QImage>
#include <QPainter>

ImageSprite::ImageSprite(int width, int height, uint16_t background)
    : m_width(width)
    , m_height(height)
    , m_background(background)
{
}

ImageSprite::~ImageSprite()
{
    delete m_painter;
    delete m_image;
}

QPainter *ImageSprite::getPainter()
{
    delete m_painter;
    delete m_image;
    m_image = new QImage(m_width, m_height, QImage::Format_ARGB32);
    m_image->fill(fromRgb565(m_background));
    m_painter = new QPainter(m_image);
    return m_painter;
}

void ImageSprite::finishPainting()
{
    delete m_painter;
    m_painter = nullptr;
}

void ImageSprite::draw(int x, int y)
{
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    // Negative positions are moved to 0. A sprite that would cross the right or bottom edge, or
    // has no picture yet, is not drawn.
    if (x + m_width > screenWidth || y + m_height > screenHeight || !m_image || m_image->isNull())
        return;
    copyArgbToRgb565Rotated(drawBuffer, framebufferDims, x, y, m_width, m_height,
                            reinterpret_cast<const uint32_t *>(m_image->constBits()),
                            m_image->bytesPerLine() / 4, 0, 0);
}

void ImageSprite::drawCentered(int x, int y)
{
    draw(x - m_width / 2, y - m_height / 2);
}
