#ifndef VIEW_FB_H
#define VIEW_FB_H

#include <cstdint>

// Bump allocator of the off-screen area of the frame buffer. Memory is never
// given back; reset() reclaims the whole area (every rebuild of the
// measuring screen).
class fb
{
public:
    // The area after the three pages: three page sizes, never past the end
    // of the screen's mapping (mappedBytesFrom); none without a screen.
    void reset();
    // `pixels` 16-bit pixels, or null when the area is exhausted. A negative
    // request is refused with null: a caller must never get memory it did
    // not ask for in full.
    uint16_t *allocate(int pixels);
    int usedBytes() const;
    // Both pointers null: every later allocation of one or more pixels fails.
    void clear();

private:
    uint16_t *m_next = nullptr;
    uint16_t *m_end = nullptr;
};

extern fb vramAllocator;

#endif
