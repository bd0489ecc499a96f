#include "view/fb.h"

#include "view/linuxfbdev.h"

#include <algorithm>
#include <cstdio>

fb vramAllocator;

void fb::reset()
{
    m_next = m_end = offscreenVram;
    if (!offscreenVram)
        return;
    // Three page sizes after the pages, but never past the screen's mapping:
    // with a mapping of fewer than six pages the area is shorter, and
    // without one there is none.
    const long pixels = 3L * framebufferWidth * framebufferHeight;
    const long available = long(mappedBytesFrom(offscreenVram) / sizeof(uint16_t));
    m_end += std::min(pixels, available);
}

uint16_t *fb::allocate(int pixels)
{
    if (pixels < 0) {
        std::printf("fb::allocate: wrong size\n");
        return nullptr;
    }
    if (pixels > 0 && (!m_next || m_end - m_next < pixels)) {
        std::printf("fb::allocate: no memory available\n");
        return nullptr;
    }
    uint16_t *p = m_next;
    if (m_next)
        m_next += pixels;
    return p;
}

int fb::usedBytes() const
{
    if (!m_next || !offscreenVram)
        return 0;
    return int((m_next - offscreenVram) * sizeof(uint16_t)) & ~1;
}

void fb::clear()
{
    m_next = nullptr;
    m_end = nullptr;
}
