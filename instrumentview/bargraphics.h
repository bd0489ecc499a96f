#ifndef INSTRUMENTVIEW_BARGRAPHICS_H
#define INSTRUMENTVIEW_BARGRAPHICS_H

#include "instrumentview/bargraphicsinfo.h"

#include <cstdint>

// The pre-rendered bar pictures in off-screen video memory and the cache
// through which bars with equal records share them. Pictures are stored
// turned by the screen rotation, like the screen pages.
namespace bargraphics {

// The fixed colours of the classic design, by kind: 0 unlit, 1 unlit in the
// over zone, 2 lit, 3 lit in the over zone (and its highlight lines); any
// other kind gives the unlit colour.
enum ClassicColor : uint16_t {
    ClassicUnlit = 0x40E0,
    ClassicUnlitOver = 0x7100,
    ClassicLit = 0xDB00,
    ClassicLitOver = 0xFC00
};
uint16_t classicColor(int kind);

// The picture of `info`: from the cache, else rendered and recorded. Null
// (and nothing recorded) for a size below 1 pixel or when video memory is
// exhausted.
uint16_t *create(const BarGraphicsInfo &info);

// Logical rectangles of a picture: one colour, or segments of the design.
void fillRectOffscreenDirect(const BarGraphicsInfo &info, uint16_t *buffer, int x, int y, int w,
                             int h, uint16_t color);
void fillRectOffscreenSegmented(const BarGraphicsInfo &info, uint16_t *buffer, int x, int y,
                                int w, int h, uint16_t color);
// The dotted ticks of the record's scale.
void drawScale(const BarGraphicsInfo &info, uint16_t *buffer);

// Pictures recorded so far (for tests and diagnostics).
int cachedCount();

} // namespace bargraphics

// Forgets every picture; the rebuild of the measuring screen calls it when
// it hands the video memory out afresh.
void clearBarGraphicsCache();

#endif
