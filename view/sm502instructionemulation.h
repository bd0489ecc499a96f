#ifndef VIEW_SM502INSTRUCTIONEMULATION_H
#define VIEW_SM502INSTRUCTIONEMULATION_H

#include "view/bufferdims.h"
#include "view/rgb565.h"
#include "view/surface.h"

#include <cstdint>

class QColor;
class QPoint;

// The software 2D engine: pixel routines on RGB565 surfaces. Each routine
// maps its logical rectangle to the device once, by the surface's rotation,
// cuts it to the surface's clip rectangle once, and then runs plain row
// loops; nothing is ever written outside the surface.
//
// The routines on int coordinates keep the display's original interface:
// logical coordinates are mapped by `screenRotation`, the screen-level ones
// draw into `drawBuffer`, and the global clip applies where it always did.

uint16_t toRgb565(const QColor &color);
QColor fromRgb565(uint16_t value);

// Clip rectangle in device coordinates, half-open.
void setClipRect(int x0, int y0, int x1, int y1);
void resetClipRect();

// The page being drawn, with the clip when it is on.
Surface screenSurface();
// A buffer with its dims, mapped by screenRotation; the clip applies when
// `clipped` is set and the clip is on.
Surface bufferSurface(uint16_t *buffer, BufferDims dims, bool clipped);

// Typed routines: logical coordinates of the target surface, cut to its clip.
void fillRect(const Surface &target, const Rect &rect, Rgb565 color);
// Copies the logical rectangle `rect` of `source`, taken at sourcePos, to
// `rect` of target; both surfaces are stored in device orientation.
void copyOffscreen(const Surface &target, const Rect &rect, const Surface &source, Point sourcePos);
// The whole of source to `rect`, pixels of the key colour left out.
void copyOffscreenKeyedRotated(const Surface &target, const Rect &rect, const Surface &source,
                               Rgb565 key);
// A logically oriented picture (a QImage's rows) into `rect`: ARGB32
// converted, alpha ignored; or blended over the target by its alpha; or
// RGB565 copied. Source coordinates below 0 are cut off.
void copyArgbToRgb565(const Surface &target, const Rect &rect, const uint32_t *source,
                      int sourcePitch, Point sourcePos);
void blendArgbToRgb565(const Surface &target, const Rect &rect, const uint32_t *source,
                       int sourcePitch, Point sourcePos);
void copyRgb565(const Surface &target, const Rect &rect, const uint16_t *source, int sourcePitch,
                Point sourcePos);

// Screen-level routines (logical coordinates, into drawBuffer).
void setPixel(int x, int y, uint16_t color);
void fillRect(int x, int y, int w, int h, uint16_t color);
void drawLine(int x1, int y1, int x2, int y2, uint16_t color);
void drawRect(int x, int y, int w, int h, uint16_t color);
void drawPatternHLine(int x1, int y, int x2, uint16_t color, uint32_t pattern);
void drawPatternVLine(int x, int y1, int y2, uint16_t color, uint32_t pattern);

// Buffer routines (logical coordinates, rotation with the buffer's dims).
void setPixelInBuffer(uint16_t *buffer, BufferDims dims, int x, int y, uint16_t color);
void fillRectInBuffer(uint16_t *buffer, BufferDims dims, int x, int y, int w, int h, uint16_t color);
void drawPatternHLineToBuffer(uint16_t *buffer, BufferDims dims, int x1, int y, int x2,
                              uint16_t color, uint32_t pattern);
void drawPatternVLineToBuffer(uint16_t *buffer, BufferDims dims, int x, int y1, int y2,
                              uint16_t color, uint32_t pattern);
void drawHLineToBuffer(uint16_t *buffer, BufferDims dims, int x1, int y, int x2, uint16_t color);
void drawVLineToBuffer(uint16_t *buffer, BufferDims dims, int x, int y1, int y2, uint16_t color);

// Copies between RGB565 buffers, device coordinates.
void blitBuffer(uint16_t *dst, int dstPitch, int dstX, int dstY, int width, int height,
                const uint16_t *src, int srcPitch, int srcX, int srcY, bool keyed, uint16_t key);
void copyOffscreenNonRotated(uint16_t *dst, int dstPitch, int dstX, int dstY, int width, int height,
                             const uint16_t *src, int srcPitch, int srcX, int srcY);
void copyOffscreenKeyed(uint16_t *dst, int dstPitch, int dstX, int dstY, int width, int height,
                        const uint16_t *src, int srcPitch, int srcX, int srcY, uint16_t key);
// Copies in logical coordinates.
void copyOffscreen(uint16_t *dst, BufferDims dstDims, int x, int y, int w, int h,
                   const uint16_t *src, BufferDims srcDims, int srcX, int srcY);
void copyOffscreenKeyedRotated(uint16_t *dst, BufferDims dstDims, int x, int y, int w, int h,
                               const uint16_t *src, BufferDims srcDims, uint16_t key);

// ARGB32 pictures to RGB565.
void copyArgbToRgb565(uint16_t *dst, int dstPitch, int dstX, int dstY, int width, int height,
                      const uint32_t *src, int srcPitch, int srcX, int srcY);
void copyArgbToRgb565Rotated(uint16_t *dst, BufferDims dstDims, int x, int y, int w, int h,
                             const uint32_t *src, int srcPitch, int srcX, int srcY);
void blendArgbToRgb565(uint16_t *dst, int dstPitch, int dstX, int dstY, int width, int height,
                       const uint32_t *src, int srcPitch, int srcX, int srcY);
void blendArgbToRgb565Rotated(uint16_t *dst, BufferDims dstDims, int x, int y, int w, int h,
                              const uint32_t *src, int srcPitch, int srcX, int srcY);

// Polygon fills in device coordinates of the target buffer.
void fillTexturedQuad(const QPoint *points, int count, const uint32_t *texture, int texturePitch,
                      uint16_t *dst, int dstPitch, int red, int green, int blue);
void fillQuad(const QPoint *points, int count, uint16_t *dst, int dstPitch,
              int red, int green, int blue);

#endif
