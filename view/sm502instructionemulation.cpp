#include "view/sm502instructionemulation.h"

#include "view/linuxfbdev.h"

#include <QColor>
#include <QPoint>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

// A rectangle in device coordinates, half-open.
struct DeviceRect
{
    int x;
    int y;
    int w;
    int h;
};

struct ClipRect
{
    bool enabled = false;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

ClipRect clip;

int clampToInt(long long v)
{
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : int(v));
}

// Logical rectangle to device rectangle of a W x H buffer (in 64 bits, so
// that no caller's value can overflow the mapping).
DeviceRect mapRect(int x, int y, int w, int h, int width, int height)
{
    switch (screenRotation) {
    case 1:
        return {clampToInt((long long)width - y - h), x, h, w};
    case 2:
        return {clampToInt((long long)width - x - w), clampToInt((long long)height - y - h), w, h};
    case 3:
        return {y, x, h, w};
    default:
        return {x, y, w, h};
    }
}

void mapPoint(int x, int y, int width, int height, int *px, int *py)
{
    switch (screenRotation) {
    case 1:
        *px = clampToInt((long long)width - 1 - y);
        *py = x;
        break;
    case 2:
        *px = clampToInt((long long)width - 1 - x);
        *py = clampToInt((long long)height - 1 - y);
        break;
    case 3:
        *px = y;
        *py = x;
        break;
    default:
        *px = x;
        *py = y;
        break;
    }
}

// A logical direction (a, b) in device coordinates.
void mapVector(int a, int b, int *da, int *db)
{
    switch (screenRotation) {
    case 1:
        *da = -b;
        *db = a;
        break;
    case 2:
        *da = -a;
        *db = -b;
        break;
    case 3:
        *da = b;
        *db = a;
        break;
    default:
        *da = a;
        *db = b;
        break;
    }
}

// Logical size of a device buffer.
void logicalSize(BufferDims dims, int *width, int *height)
{
    if (isPortraitRotation(screenRotation)) {
        *width = dims.height;
        *height = dims.width;
    } else {
        *width = dims.width;
        *height = dims.height;
    }
}

bool passesClip(int px, int py)
{
    return !clip.enabled || (px >= clip.x0 && px < clip.x1 && py >= clip.y0 && py < clip.y1);
}

// Cuts r to [0, width) x [0, height); false when nothing is left. The
// amounts cut from the left and the top are returned for the source side.
bool intersect(DeviceRect *r, int x0, int y0, int x1, int y1, long long *cutX, long long *cutY)
{
    int left = std::max(r->x, x0);
    int top = std::max(r->y, y0);
    int right = std::min<long long>((long long)r->x + r->w, x1);
    int bottom = std::min<long long>((long long)r->y + r->h, y1);
    if (right <= left || bottom <= top)
        return false;
    if (cutX)
        *cutX += (long long)left - r->x;
    if (cutY)
        *cutY += (long long)top - r->y;
    *r = {left, top, right - left, bottom - top};
    return true;
}

bool applyClip(DeviceRect *r, long long *cutX = nullptr, long long *cutY = nullptr)
{
    if (!clip.enabled)
        return r->w > 0 && r->h > 0;
    return intersect(r, clip.x0, clip.y0, clip.x1, clip.y1, cutX, cutY);
}

// Rows of `pitch` pixels that fit from `buffer` on: a screen page holds one
// page, any other buffer inside the frame-buffer mapping reaches up to its
// end. Buffers outside the mapping (QImage bits, caller arrays) have no
// known height and are bounded by their pitch only.
int rowsAvailable(const uint16_t *buffer, int pitch)
{
    if (pitch <= 0)
        return 0;
    for (uint16_t *page : screenPages) {
        if (page && buffer == page && pitch == framebufferWidth)
            return framebufferHeight;
    }
    const uint8_t *p = reinterpret_cast<const uint8_t *>(buffer);
    if (framebufferBase && p >= framebufferBase && p < framebufferBase + framebufferMappedBytes) {
        size_t bytes = size_t(framebufferBase + framebufferMappedBytes - p);
        size_t rows = bytes / (size_t(pitch) * 2);
        return rows > size_t(INT_MAX) ? INT_MAX : int(rows);
    }
    return INT_MAX;
}

// Long runs go through the C library's 32-bit fill (wmemset), which uses
// the widest stores the processor has, two pixels per word.
void fillRow(uint16_t *p, long n, uint16_t color)
{
    static_assert(sizeof(wchar_t) == 4, "two pixels per wide character");
    if (n < 32) {
        std::fill_n(p, n, color);
        return;
    }
    if (reinterpret_cast<uintptr_t>(p) & 2) {
        *p++ = color;
        --n;
    }
    const uint32_t pair = uint32_t(color) << 16 | color;
    wchar_t pattern;
    std::memcpy(&pattern, &pair, sizeof(pattern));
    std::wmemset(reinterpret_cast<wchar_t *>(p), pattern, size_t(n / 2));
    if (n & 1)
        p[n - 1] = color;
}

void fillDeviceRect(uint16_t *buffer, int pitch, DeviceRect r, uint16_t color)
{
    uint16_t *row = buffer + (long)r.y * pitch + r.x;
    if (r.w == pitch) {
        fillRow(row, long(r.w) * r.h, color);
        return;
    }
    for (int j = 0; j < r.h; ++j, row += pitch)
        fillRow(row, r.w, color);
}

void keyedRow(uint16_t *__restrict d, const uint16_t *__restrict s, int n, uint16_t key)
{
    for (int i = 0; i < n; ++i) {
        const uint16_t v = s[i];
        d[i] = v != key ? v : d[i];
    }
}

// The one copy loop: device rectangles already cut to both buffers and the
// clip, no per-pixel work beyond the key test.
void copyRows(uint16_t *dst, int dstPitch, DeviceRect r, const uint16_t *src, int srcPitch,
              long long srcX, long long srcY, bool keyed, uint16_t key)
{
    uint16_t *d = dst + (long)r.y * dstPitch + r.x;
    const uint16_t *s = src + (long)srcY * srcPitch + srcX;
    if (!keyed) {
        for (int j = 0; j < r.h; ++j, d += dstPitch, s += srcPitch)
            std::memcpy(d, s, size_t(r.w) * 2);
        return;
    }
    // A select instead of a branch: the compiler turns the row into vector
    // compares and blends; pixels under the key are written back unchanged.
    for (int j = 0; j < r.h; ++j, d += dstPitch, s += srcPitch)
        keyedRow(d, s, r.w, key);
}

// Copies the device block r of src at (srcX, srcY) to dst, cut to the
// destination bounds, the source bounds and the clip, all once per call.
void blitClipped(uint16_t *dst, int dstPitch, int dstRows, DeviceRect r, const uint16_t *src,
                 int srcPitch, int srcRows, int srcX, int srcY, bool keyed, uint16_t key)
{
    if (!dst || !src || r.w <= 0 || r.h <= 0)
        return;
    // The source bounds, expressed in destination coordinates.
    const long long sx0 = (long long)r.x - srcX;
    const long long sy0 = (long long)r.y - srcY;
    long long cutX = 0;
    long long cutY = 0;
    if (!intersect(&r, 0, 0, dstPitch, dstRows, &cutX, &cutY)
        || !intersect(&r, clampToInt(sx0), clampToInt(sy0), clampToInt(sx0 + srcPitch),
                      clampToInt(sy0 + srcRows), &cutX, &cutY)
        || !applyClip(&r, &cutX, &cutY))
        return;
    copyRows(dst, dstPitch, r, src, srcPitch, srcX + cutX, srcY + cutY, keyed, key);
}

inline uint16_t argbToRgb565(uint32_t v)
{
    return uint16_t(((v >> 8) & 0xF800) | ((v >> 5) & 0x07E0) | ((v >> 3) & 0x001F));
}

inline uint16_t blendPixel(uint32_t s, uint16_t d)
{
    const uint32_t a = s >> 24;
    const uint32_t na = 255 - a;
    const uint32_t r = (a * ((s >> 16) & 255) + na * (uint32_t(d >> 11) << 3)) / 255;
    const uint32_t g = (a * ((s >> 8) & 255) + na * (uint32_t((d >> 5) & 63) << 2)) / 255;
    const uint32_t b = (a * (s & 255) + na * (uint32_t(d & 31) << 3)) / 255;
    return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

struct ConvertPixel
{
    void operator()(uint16_t *d, uint32_t s) const { *d = argbToRgb565(s); }
};

struct BlendPixel
{
    void operator()(uint16_t *d, uint32_t s) const { *d = blendPixel(s, *d); }
};

// One device row from a source run with the given step; the common steps
// get loops of their own that the compiler vectorises.
template <typename Op>
void argbRow(uint16_t *__restrict d, const uint32_t *__restrict s, int n, long step, Op op)
{
    if (step == 1) {
        for (int i = 0; i < n; ++i)
            op(d + i, s[i]);
    } else if (step == -1) {
        // Written from the far end, so both sides run forwards.
        const uint32_t *__restrict first = s - (n - 1);
        for (int i = 0; i < n; ++i)
            op(d + (n - 1 - i), first[i]);
    } else {
        for (int i = 0; i < n; ++i, s += step)
            op(d + i, *s);
    }
}

// ARGB block in device coordinates, cut to the destination (pitch and known
// rows) and to non-negative source coordinates.
template <typename Op>
void argbBlock(uint16_t *dst, int dstPitch, int dstX, int dstY, int width, int height,
               const uint32_t *src, int srcPitch, int srcX, int srcY, Op op)
{
    if (!dst || !src)
        return;
    DeviceRect r = {dstX, dstY, width, height};
    long long cutX = 0;
    long long cutY = 0;
    if (!intersect(&r, 0, 0, dstPitch, rowsAvailable(dst, dstPitch), &cutX, &cutY)
        || !intersect(&r, clampToInt((long long)dstX - srcX), clampToInt((long long)dstY - srcY),
                      INT_MAX, INT_MAX, &cutX, &cutY))
        return;
    uint16_t *d = dst + (long)r.y * dstPitch + r.x;
    const uint32_t *s = src + (long)(srcY + cutY) * srcPitch + srcX + cutX;
    for (int j = 0; j < r.h; ++j, d += dstPitch, s += srcPitch)
        argbRow(d, s, r.w, 1, op);
}

// ARGB block of a logically oriented picture to a logical rectangle. The
// loops run along device rows, so the writes are contiguous; the rotation
// becomes a start offset and two source steps, worked out once per call.
template <typename Op>
void argbBlockRotated(uint16_t *dst, BufferDims dims, int x, int y, int w, int h,
                      const uint32_t *src, int srcPitch, int srcX, int srcY, Op op)
{
    if (!dst || !src || dims.width <= 0 || dims.height <= 0)
        return;
    int lw;
    int lh;
    logicalSize(dims, &lw, &lh);
    DeviceRect r = {x, y, w, h}; // logical here
    if (!intersect(&r, 0, 0, lw, lh, nullptr, nullptr)
        || !intersect(&r, clampToInt((long long)x - srcX), clampToInt((long long)y - srcY),
                      INT_MAX, INT_MAX, nullptr, nullptr))
        return;
    const DeviceRect d = mapRect(r.x, r.y, r.w, r.h, dims.width, dims.height);
    // The logical point under the device rectangle's first pixel, and the
    // source steps of one device pixel right and one device row down.
    int lx;
    int ly;
    long stepX;
    long stepY;
    switch (screenRotation) {
    case 1:
        lx = d.y;
        ly = dims.width - 1 - d.x;
        stepX = -srcPitch;
        stepY = 1;
        break;
    case 2:
        lx = dims.width - 1 - d.x;
        ly = dims.height - 1 - d.y;
        stepX = -1;
        stepY = -srcPitch;
        break;
    case 3:
        lx = d.y;
        ly = d.x;
        stepX = srcPitch;
        stepY = 1;
        break;
    default:
        lx = d.x;
        ly = d.y;
        stepX = 1;
        stepY = srcPitch;
        break;
    }
    const uint32_t *s = src + ((long long)srcY + ly - y) * srcPitch + ((long long)srcX + lx - x);
    uint16_t *row = dst + (long)d.y * dims.width + d.x;
    for (int j = 0; j < d.h; ++j, row += dims.width, s += stepY)
        argbRow(row, s, d.w, stepX, op);
}

// Dotted run of n logical pixels from (x, y) in direction (a, b); pixel k is
// drawn when bit k mod 32 of the pattern is set. The screen form reports
// points off the frame buffer and honours the clip, as setPixel does; the
// buffer form skips points off the buffer silently.
void patternRun(uint16_t *buffer, BufferDims dims, int x, int y, int a, int b, long long n,
                uint16_t color, uint32_t pattern, bool screen)
{
    if (!buffer || n <= 0)
        return;
    int px;
    int py;
    int dx;
    int dy;
    mapPoint(x, y, dims.width, dims.height, &px, &py);
    mapVector(a, b, &dx, &dy);
    if (screen) {
        long long ppx = px;
        long long ppy = py;
        for (long long k = 0; k < n; ++k, ppx += dx, ppy += dy) {
            if (!(pattern & (1u << (k & 31))))
                continue;
            if (ppx < 0 || ppy < 0 || ppx >= dims.width || ppy >= dims.height) {
                std::printf("pixel out of range: %i %i\n", int(ppx), int(ppy));
                continue;
            }
            if (passesClip(int(ppx), int(ppy)))
                buffer[ppy * dims.width + ppx] = color;
        }
        return;
    }
    // The part of the run inside the buffer, worked out once.
    long long first = 0;
    long long last = n; // exclusive
    const auto limit = [&](long long start, int step, int size) {
        if (step == 0) {
            if (start < 0 || start >= size)
                last = 0;
        } else if (step > 0) {
            first = std::max(first, -start);
            last = std::min(last, size - start);
        } else {
            first = std::max(first, start - (size - 1));
            last = std::min(last, start + 1);
        }
    };
    limit(px, dx, dims.width);
    limit(py, dy, dims.height);
    const long step = dx + long(dy) * dims.width;
    uint16_t *p = buffer + (py + first * dy) * dims.width + (px + first * dx);
    for (long long k = first; k < last; ++k, p += step) {
        if (pattern & (1u << (k & 31)))
            *p = color;
    }
}

// Rectangle fill with the range test and message of the drawing API.
void fillRectChecked(uint16_t *buffer, BufferDims dims, int x, int y, int w, int h, uint16_t color)
{
    DeviceRect r = mapRect(x, y, w, h, dims.width, dims.height);
    if (r.x < 0 || r.x >= dims.width || r.y < 0 || r.y >= dims.height || r.w < 0 || r.h < 0
        || (long long)r.x + r.w > dims.width || (long long)r.y + r.h > dims.height) {
        std::printf("rect out of range: %i %i %i %i\n", r.x, r.y, r.w, r.h);
        return;
    }
    if (!buffer || !applyClip(&r))
        return;
    fillDeviceRect(buffer, dims.width, r, color);
}

int clampInt(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace

uint16_t toRgb565(const QColor &color)
{
    return uint16_t(((color.red() >> 3) << 11) | ((color.green() >> 2) << 5) | (color.blue() >> 3));
}

QColor fromRgb565(uint16_t value)
{
    return QColor((value >> 11) << 3, ((value >> 5) & 63) << 2, (value & 31) << 3, 255);
}

void setClipRect(int x0, int y0, int x1, int y1)
{
    clip = {true, x0, y0, x1, y1};
}

void resetClipRect()
{
    clip.enabled = false;
}

void setPixel(int x, int y, uint16_t color)
{
    patternRun(drawBuffer, framebufferDims, x, y, 1, 0, 1, color, 1u, true);
}

void fillRect(int x, int y, int w, int h, uint16_t color)
{
    fillRectChecked(drawBuffer, framebufferDims, x, y, w, h, color);
}

void drawLine(int x1, int y1, int x2, int y2, uint16_t color)
{
    x1 = clampInt(x1, 0, screenWidth);
    x2 = clampInt(x2, 0, screenWidth);
    y1 = clampInt(y1, 0, screenHeight);
    y2 = clampInt(y2, 0, screenHeight);
    const int dx = x2 > x1 ? x2 - x1 : x1 - x2;
    const int dy = y2 > y1 ? y2 - y1 : y1 - y2;
    const int sx = x2 >= x1 ? 1 : -1;
    const int sy = y2 >= y1 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int major = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    int d = 2 * minor - major;
    int x = x1;
    int y = y1;
    for (int k = 0; k <= major; ++k) {
        setPixel(x, y, color);
        if (d >= 0) {
            if (xMajor)
                y += sy;
            else
                x += sx;
            d += 2 * minor - 2 * major;
        } else {
            d += 2 * minor;
        }
        if (xMajor)
            x += sx;
        else
            y += sy;
    }
}

void drawRect(int x, int y, int w, int h, uint16_t color)
{
    const int x2 = x + w - 1;
    const int y2 = y + h - 1;
    drawLine(x, y, x2, y, color);
    drawLine(x2, y, x2, y2, color);
    drawLine(x2, y2, x, y2, color);
    drawLine(x, y2, x, y, color);
}

void drawPatternHLine(int x1, int y, int x2, uint16_t color, uint32_t pattern)
{
    const int from = std::min(x1, x2);
    patternRun(drawBuffer, framebufferDims, from, y, 1, 0, (long long)std::max(x1, x2) - from + 1,
               color, pattern, true);
}

void drawPatternVLine(int x, int y1, int y2, uint16_t color, uint32_t pattern)
{
    const int from = std::min(y1, y2);
    patternRun(drawBuffer, framebufferDims, x, from, 0, 1, (long long)std::max(y1, y2) - from + 1,
               color, pattern, true);
}

void setPixelInBuffer(uint16_t *buffer, BufferDims dims, int x, int y, uint16_t color)
{
    int px;
    int py;
    mapPoint(x, y, dims.width, dims.height, &px, &py);
    if (buffer && px >= 0 && py >= 0 && px < dims.width && py < dims.height)
        buffer[(long)py * dims.width + px] = color;
}

void fillRectInBuffer(uint16_t *buffer, BufferDims dims, int x, int y, int w, int h, uint16_t color)
{
    fillRectChecked(buffer, dims, x, y, w, h, color);
}

void drawPatternHLineToBuffer(uint16_t *buffer, BufferDims dims, int x1, int y, int x2,
                              uint16_t color, uint32_t pattern)
{
    const int from = std::min(x1, x2);
    patternRun(buffer, dims, from, y, 1, 0, (long long)std::max(x1, x2) - from, color, pattern,
               false);
}

void drawPatternVLineToBuffer(uint16_t *buffer, BufferDims dims, int x, int y1, int y2,
                              uint16_t color, uint32_t pattern)
{
    const int from = std::min(y1, y2);
    patternRun(buffer, dims, x, from, 0, 1, (long long)std::max(y1, y2) - from, color, pattern,
               false);
}

void drawHLineToBuffer(uint16_t *buffer, BufferDims dims, int x1, int y, int x2, uint16_t color)
{
    drawPatternHLineToBuffer(buffer, dims, x1, y, x2, color, 0xFFFFFFFFu);
}

void drawVLineToBuffer(uint16_t *buffer, BufferDims dims, int x, int y1, int y2, uint16_t color)
{
    drawPatternVLineToBuffer(buffer, dims, x, y1, y2, color, 0xFFFFFFFFu);
}

void blitBuffer(uint16_t *dst, int dstPitch, int dstX, int dstY, int width, int height,
                const uint16_t *src, int srcPitch, int srcX, int srcY, bool keyed, uint16_t key)
{
    blitClipped(dst, dstPitch, rowsAvailable(dst, dstPitch), {dstX, dstY, width, height}, src,
                srcPitch, rowsAvailable(src, srcPitch), srcX, srcY, keyed, key);
}

void copyOffscreenNonRotated(uint16_t *dst, int dstPitch, int dstX, int dstY, int width, int height,
                             const uint16_t *src, int srcPitch, int srcX, int srcY)
{
    if (dstX < 0 || dstY < 0 || width < 0 || height < 0) {
        std::printf("copyOffscreenNonRotated: out of range: dst_X: %i, dst_Y: %i, dst_width: %i, "
                    "dst_height: %i\n", dstX, dstY, width, height);
        return;
    }
    blitBuffer(dst, dstPitch, dstX, dstY, width, height, src, srcPitch, srcX, srcY, false, 0);
}

void copyOffscreenKeyed(uint16_t *dst, int dstPitch, int dstX, int dstY, int width, int height,
                        const uint16_t *src, int srcPitch, int srcX, int srcY, uint16_t key)
{
    blitBuffer(dst, dstPitch, dstX, dstY, width, height, src, srcPitch, srcX, srcY, true, key);
}

void copyOffscreen(uint16_t *dst, BufferDims dstDims, int x, int y, int w, int h,
                   const uint16_t *src, BufferDims srcDims, int srcX, int srcY)
{
    const DeviceRect d = mapRect(x, y, w, h, dstDims.width, dstDims.height);
    const DeviceRect s = mapRect(srcX, srcY, w, h, srcDims.width, srcDims.height);
    if (d.x < 0 || d.y < 0 || d.w < 0 || d.h < 0) {
        std::printf("copyOffscreen: out of range: dst_X: %i, dst_Y: %i, dst_width: %i, "
                    "dst_height: %i\n", d.x, d.y, d.w, d.h);
        return;
    }
    blitClipped(dst, dstDims.width, dstDims.height, d, src, srcDims.width, srcDims.height, s.x,
                s.y, false, 0);
}

void copyOffscreenKeyedRotated(uint16_t *dst, BufferDims dstDims, int x, int y, int w, int h,
                               const uint16_t *src, BufferDims srcDims, uint16_t key)
{
    const DeviceRect d = mapRect(x, y, w, h, dstDims.width, dstDims.height);
    blitClipped(dst, dstDims.width, dstDims.height, d, src, srcDims.width, srcDims.height, 0, 0,
                true, key);
}

void copyArgbToRgb565(uint16_t *dst, int dstPitch, int dstX, int dstY, int width, int height,
                      const uint32_t *src, int srcPitch, int srcX, int srcY)
{
    argbBlock(dst, dstPitch, dstX, dstY, width, height, src, srcPitch, srcX, srcY, ConvertPixel());
}

void copyArgbToRgb565Rotated(uint16_t *dst, BufferDims dstDims, int x, int y, int w, int h,
                             const uint32_t *src, int srcPitch, int srcX, int srcY)
{
    argbBlockRotated(dst, dstDims, x, y, w, h, src, srcPitch, srcX, srcY, ConvertPixel());
}

void blendArgbToRgb565(uint16_t *dst, int dstPitch, int dstX, int dstY, int width, int height,
                       const uint32_t *src, int srcPitch, int srcX, int srcY)
{
    argbBlock(dst, dstPitch, dstX, dstY, width, height, src, srcPitch, srcX, srcY, BlendPixel());
}

void blendArgbToRgb565Rotated(uint16_t *dst, BufferDims dstDims, int x, int y, int w, int h,
                              const uint32_t *src, int srcPitch, int srcX, int srcY)
{
    argbBlockRotated(dst, dstDims, x, y, w, h, src, srcPitch, srcX, srcY, BlendPixel());
}

namespace {

// One side of the polygon: the current edge from vertex `from` to `to`, its x
// on the current row kept as a quotient and remainder (no division per row).
struct EdgeChain
{
    const QPoint *points;
    int count;
    int direction;
    int from;
    int to;
    int steps = 0;
    int q = 0;
    int r = 0;
    int stepQ = 0;
    int stepR = 0;
    int dy = 1;

    bool advanceTo(int y)
    {
        while (points[to].y() <= y) {
            if (++steps > count)
                return false;
            from = to;
            to = (to + direction + count) % count;
        }
        const QPoint &a = points[from];
        const QPoint &b = points[to];
        dy = b.y() - a.y();
        if (dy <= 0)
            return false;
        const long long dx = b.x() - a.x();
        stepQ = int(floorDiv(dx, dy));
        stepR = int(dx - (long long)stepQ * dy);
        const long long n = (long long)(y - a.y()) * dx;
        q = int(floorDiv(n, dy));
        r = int(n - (long long)q * dy);
        return true;
    }

    int x() const { return points[from].x() + q + (r > 0 ? 1 : 0); }

    void step()
    {
        q += stepQ;
        r += stepR;
        if (r >= dy) {
            ++q;
            r -= dy;
        }
    }

    static long long floorDiv(long long n, long long d)
    {
        long long quotient = n / d;
        if ((n % d != 0) && ((n < 0) != (d < 0)))
            --quotient;
        return quotient;
    }
};

template <typename SpanFn>
void scanPolygon(const QPoint *points, int count, int dstPitch, int dstRows, SpanFn span)
{
    if (!points || count < 3 || dstPitch <= 0)
        return;
    int start = 0;
    int bottom = points[0].y();
    for (int i = 1; i < count; ++i) {
        if (points[i].y() < points[start].y())
            start = i;
        bottom = std::max(bottom, points[i].y());
    }
    EdgeChain a{points, count, 1, start, (start + 1) % count};
    EdgeChain b{points, count, -1, start, (start - 1 + count) % count};
    const int top = points[start].y();
    bool first = true;
    for (int y = top; y < bottom; ++y) {
        if (first || points[a.to].y() <= y) {
            if (!a.advanceTo(y))
                return;
        } else {
            a.step();
        }
        if (first || points[b.to].y() <= y) {
            if (!b.advanceTo(y))
                return;
        } else {
            b.step();
        }
        first = false;
        if (y < 0 || y >= dstRows)
            continue;
        int xa = a.x();
        int xb = b.x();
        if (xa > xb)
            std::swap(xa, xb);
        xa = std::max(xa, 0);
        xb = std::min(xb, dstPitch);
        if (xa < xb)
            span(y, xa, xb);
    }
}

} // namespace

void fillTexturedQuad(const QPoint *points, int count, const uint32_t *texture, int texturePitch,
                      uint16_t *dst, int dstPitch, int red, int green, int blue)
{
    if (!dst || !texture)
        return;
    const uint16_t background = uint16_t(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
    scanPolygon(points, count, dstPitch, rowsAvailable(dst, dstPitch), [&](int y, int x0, int x1) {
        uint16_t *d = dst + (long)y * dstPitch;
        const uint32_t *t = texture + (long)y * texturePitch;
        for (int x = x0; x < x1; ++x) {
            const uint32_t v = t[x];
            const uint32_t alpha = v >> 24;
            if (alpha == 0) {
                d[x] = background;
            } else if (alpha == 255) {
                d[x] = argbToRgb565(v);
            } else {
                const uint32_t na = 256 - alpha;
                const uint32_t r = (alpha * ((v >> 16) & 255) + na * uint32_t(red)) / 256;
                const uint32_t g = (alpha * ((v >> 8) & 255) + na * uint32_t(green)) / 256;
                const uint32_t b = (alpha * (v & 255) + na * uint32_t(blue)) / 256;
                d[x] = uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
            }
        }
    });
}

void fillQuad(const QPoint *points, int count, uint16_t *dst, int dstPitch, int red, int green,
              int blue)
{
    if (!dst)
        return;
    const uint16_t color = uint16_t(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
    scanPolygon(points, count, dstPitch, rowsAvailable(dst, dstPitch), [&](int y, int x0, int x1) {
        fillRow(dst + (long)y * dstPitch + x0, x1 - x0, color);
    });
}
