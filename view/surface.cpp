/*
 * Builds surfaces whose negative sizes clamp to zero and whose clip starts as the whole buffer; a
 * later clip is always cut to the buffer.
 */
#include "view/surface.h"

Surface::Surface(uint16_t *pixels, int width, int height, int pitch, int rotation)
    : m_pixels(pixels)
    , m_width(width > 0 ? width : 0)
    , m_height(height > 0 ? height : 0)
    , m_pitch(pitch)
    , m_rotation(rotation)
    , m_clip(bounds())
{
}

// The pitch is taken from the width, so rows lie back to back.
Surface::Surface(uint16_t *pixels, BufferDims dims, int rotation)
    : Surface(pixels, dims.width, dims.height, dims.width, rotation)
{
}

void Surface::setClipRect(const Rect &device)
{
    m_clip = device.intersected(bounds());
}
