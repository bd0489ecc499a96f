#ifndef VIEW_VRAMSPRITE_H
#define VIEW_VRAMSPRITE_H

#include "view/bufferdims.h"

#include <cstdint>

class QImage;
class QPainter;

// A picture painted once with QPainter, then kept as an RGB565 surface in
// off-screen VRAM, already turned by the screen rotation, and drawn by block
// copies. Its VRAM lives until the next allocator reset.
class VramSprite
{
public:
    VramSprite(int width, int height, uint16_t key, uint16_t *vram = nullptr);
    ~VramSprite();
    VramSprite(const VramSprite &) = delete;
    VramSprite &operator=(const VramSprite &) = delete;

    QPainter *getPainter();
    void finishPainting();

    void drawPart(int x, int y, int w, int h, int srcX, int srcY);
    void draw(int x, int y);
    void drawCentered(int x, int y);
    void drawKeyed(int x, int y);
    void drawKeyedCentered(int x, int y);

    int width() const { return m_width; }
    int height() const { return m_height; }
    BufferDims dims() const { return m_dims; }
    uint16_t *vram() const { return m_vram; }

private:
    int m_width;
    int m_height;
    uint16_t m_key;
    BufferDims m_dims;
    uint16_t *m_vram;
    QImage *m_image = nullptr;
    QPainter *m_painter = nullptr;
};

#endif
