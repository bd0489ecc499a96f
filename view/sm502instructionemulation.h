#ifndef VIEW_SM502INSTRUCTIONEMULATION_H
#define VIEW_SM502INSTRUCTIONEMULATION_H

#include "view/bufferdims.h"

#include <cstdint>

class QColor;
class QPoint;

// The software 2D engine: pixel routines on RGB565 buffers. Routines with
// logical coordinates map them to device coordinates by `screenRotation`;
// the screen-level routines draw into `drawBuffer`. Every routine keeps its
// writes inside its target buffer.

uint16_t toRgb565(const QColor &color);
QColor fromRgb565(uint16_t value);

// Clip rectangle in device coordinates, half-open.
void setClipRect(int x0, int y0, int x1, int y1);
void resetClipRect();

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
