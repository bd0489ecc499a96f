#ifndef VIEW_SURFACE_H
#define VIEW_SURFACE_H

#include "view/bufferdims.h"
#include "view/rect.h"
#include "view/rotation.h"

#include <cstdint>

// An RGB565 buffer the 2D engine draws on: its pixels, its size in device
// orientation, the row pitch in pixels, the rotation its logical coordinates
// are mapped by, and the device rectangle drawing may change (the whole
// buffer unless a clip narrows it). A surface does not own its pixels; like
// a pointer, a const surface still draws on them.
class Surface
{
public:
    Surface() = default;
    // Inline: a glyph or a small sprite builds one per draw call.
    Surface(uint16_t *pixels, int width, int height, int pitch, int rotation)
        : m_pixels(pixels)
        , m_width(width > 0 ? width : 0)
        , m_height(height > 0 ? height : 0)
        , m_pitch(pitch)
        , m_rotation(rotation)
        , m_clip(bounds())
    {
    }
    Surface(uint16_t *pixels, BufferDims dims, int rotation)
        : Surface(pixels, dims.width, dims.height, dims.width, rotation)
    {
    }

    uint16_t *pixels() const { return m_pixels; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int pitch() const { return m_pitch; }
    bool isNull() const { return !m_pixels || m_width <= 0 || m_height <= 0; }
    Rotation rotation() const { return Rotation(m_rotation, m_width, m_height); }
    Rect bounds() const { return {0, 0, m_width, m_height}; }

    // Cut to the buffer; drawing outside it is never possible.
    const Rect &clipRect() const { return m_clip; }
    void setClipRect(const Rect &device) { m_clip = device.intersected(bounds()); }

    uint16_t *pixelAt(Point device) const { return m_pixels + (long)device.y * m_pitch + device.x; }

private:
    uint16_t *m_pixels = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_pitch = 0;
    int m_rotation = 0;
    Rect m_clip;
};

#endif
