/*
 * Paints a picture once and keeps it as a rotated RGB565 block for fast copies. getPainter
 * supplies a painter on a fresh ARGB image. finishPainting then ends it, allocates VRAM if none
 * was given, converts the image into that VRAM, and drops both the image and the painter. The draw
 * methods copy the block into the draw buffer, plainly or skipping pixels equal to the key.
 */
#include "view/vramsprite.h"

#include "view/fb.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"

#include <QImage>
#include <QPainter>

#include <cstdio>

// In portrait rotation the dims are transposed: 40×20 is stored as 20×40.
VramSprite::VramSprite(int width, int height, uint16_t key, uint16_t *vram)
    : m_width(width)
    , m_height(height)
    , m_key(key)
    , m_dims(isPortraitRotation(screenRotation) ? BufferDims{height, width}
                                                : BufferDims{width, height})
    , m_vram(vram)
{
}

VramSprite::~VramSprite()
{
    // The painter goes first because it paints on the image.
    delete m_painter;
    delete m_image;
}

QPainter *VramSprite::getPainter()
{
    // Each call throws away any unfinished painting and starts a new image, so an earlier painter
    // must not be used again.
    delete m_painter;
    delete m_image;
    m_image = new QImage(m_width, m_height, QImage::Format_ARGB32);
    m_painter = new QPainter(m_image);
    return m_painter;
}

void VramSprite::finishPainting()
{
    if (m_painter)
        m_painter->end();
    // If allocation fails the message is printed and m_vram stays null, so every draw does
    // nothing.
    if (!m_vram && m_width > 0 && m_height > 0)
        m_vram = vramAllocator.allocate(m_width * m_height);
    if (!m_vram) {
        std::printf("VramSprite: out of VRAM\n");
    } else if (m_image && !m_image->isNull()) {
        copyArgbToRgb565Rotated(m_vram, m_dims, 0, 0, m_width, m_height,
                                reinterpret_cast<const uint32_t *>(m_image->constBits()),
                                m_image->bytesPerLine() / 4, 0, 0);
    }
    delete m_painter;
    delete m_image;
    m_painter = nullptr;
    m_image = nullptr;
}

void VramSprite::drawPart(int x, int y, int w, int h, int srcX, int srcY)
{
    // The whole rectangle must fit the screen or nothing is drawn; no partial clipping is done.
    if (x < 0 || y < 0 || x + w > screenWidth || y + h > screenHeight || !m_vram)
        return;
    copyOffscreen(drawBuffer, framebufferDims, x, y, w, h, m_vram, m_dims, srcX, srcY);
}

void VramSprite::draw(int x, int y)
{
    drawPart(x, y, m_width, m_height, 0, 0);
}

void VramSprite::drawCentered(int x, int y)
{
    // A 41-pixel-wide sprite centred at x=100 starts at 80.
    draw(x - m_width / 2, y - m_height / 2);
}

void VramSprite::drawKeyed(int x, int y)
{
    // A negative position is moved to 0, not cut: x=-10 with width 30 draws columns 0–29. Overflow
    // on the right or bottom drops the draw.
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    if (x + m_width > screenWidth || y + m_height > screenHeight || !m_vram)
        return;
    copyOffscreenKeyedRotated(drawBuffer, framebufferDims, x, y, m_width, m_height, m_vram, m_dims,
                              m_key);
}

void VramSprite::drawKeyedCentered(int x, int y)
{
    drawKeyed(x - m_width / 2, y - m_height / 2);
}
