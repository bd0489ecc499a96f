/*
 * Software versions of a display controller's 2D operations on RGB565 buffers: fills, plain and
 * colour-keyed copies, ARGB conversion and blending, dotted lines and polygon fills. Each public
 * entry wraps its buffer in a Surface (the screen's draw buffer, a buffer with dimensions and the
 * screen rotation, or a buffer known only by its pitch), optionally cut by the file-wide clip that
 * setClipRect sets. Logical rectangles are turned into device rectangles through the surface's
 * Rotation, cut once to the clip and the buffer, and handed to row loops: fillDevice, blit, the
 * picture walks, patternRun or scanPolygon. Several int-based routines print or warn about
 * out-of-range requests instead of drawing them.
 */
#include "view/sm502instructionemulation.h"

#include "utility/warnonce.h"
#include "view/linuxfbdev.h"

#include <QColor>
#include <QPoint>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

// The global clip, device coordinates.
bool clipEnabled = false;
// Read only when a surface is made through withClip, so it applies to surfaces created after
// setClipRect.
Rect clipRect;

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
    const size_t bytes = mappedBytesFrom(buffer);
    if (bytes == 0)
        return INT_MAX;
    // Example: 960000 mapped bytes at a pitch of 480 pixels give 960000 / 960 = 1000 rows.
    const size_t rows = bytes / (size_t(pitch) * 2);
    return rows > size_t(INT_MAX) ? INT_MAX : int(rows);
}

Surface withClip(Surface surface)
{
    if (clipEnabled)
        surface.setClipRect(clipRect);
    return surface;
}

// A buffer known by its pitch only, in device coordinates.
Surface pitchSurface(uint16_t *buffer, int pitch, bool clipped)
{
    // Its height is whatever rowsAvailable finds, so clipping to the surface keeps writes inside
    // the known mapping.
    const Surface surface(buffer, pitch, rowsAvailable(buffer, pitch), pitch, 0);
    return clipped ? withClip(surface) : surface;
}

// An RGB565 source of a copy in device orientation.
struct Source
{
    // The pitch and width are in pixels, not bytes.
    const uint16_t *pixels;
    int pitch;
    int width;
    int height;
};

Source sourceOf(const uint16_t *pixels, BufferDims dims)
{
    return {pixels, dims.width, dims.width, dims.height};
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
    // A pixel at an address with bit 1 set is written alone so that wmemset works on
    // 4-byte-aligned words; e.g. 37 pixels there become 1 pixel plus 18 words, and 35 aligned
    // pixels become 17 words plus the tail pixel p[34].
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

void fillDevice(const Surface &target, const Rect &device, uint16_t color)
{
    const Rect r = device.intersected(target.clipRect());
    if (!target.pixels() || r.isEmpty())
        return;
    uint16_t *row = target.pixelAt(r.topLeft());
    // When the cut rectangle is exactly one pitch wide its rows touch, so the whole block is one
    // run of width * height pixels.
    if (r.width == target.pitch()) {
        fillRow(row, long(r.width) * r.height, color);
        return;
    }
    for (int j = 0; j < r.height; ++j, row += target.pitch())
        fillRow(row, r.width, color);
}

// A select instead of a branch: the compiler makes vector compares and
// blends of it, with a narrower rest for short rows; a loop written out in
// eight-pixel vectors was as fast on wide copies and a fifth slower on
// glyphs, whose rows are short.
void keyedRow(uint16_t *__restrict d, const uint16_t *__restrict s, int n, uint16_t key)
{
    for (int i = 0; i < n; ++i) {
        const uint16_t v = s[i];
        // Pixels equal to the key leave the destination as it was; __restrict means the two rows
        // must not overlap.
        d[i] = v != key ? v : d[i];
    }
}

// The device rectangle `device` of target from source at sourcePos, cut to
// the target's clip and the source's bounds once; then one copy per row.
void blit(const Surface &target, const Rect &device, const Source &source, Point sourcePos,
          const uint16_t *key)
{
    if (!target.pixels() || !source.pixels || device.isEmpty())
        return;
    // The source bounds, expressed in target coordinates.
    const long long left = (long long)device.x - sourcePos.x;
    const long long top = (long long)device.y - sourcePos.y;
    // Example: device {10, 10, 5, 5} from sourcePos {2, 3} gives left 8 and top 7, so target (10,
    // 10) reads source (2, 3) and the source's edges become target edges 8 and 7.
    const Rect sourceArea = Rect::fromEdges(left, top, left + source.width, top + source.height);
    const Rect r = device.intersected(target.clipRect()).intersected(sourceArea);
    if (r.isEmpty())
        return;
    uint16_t *d = target.pixelAt(r.topLeft());
    // The row and column inside the source follow from how far the cut rectangle moved away from
    // the source's origin in target coordinates.
    const uint16_t *s = source.pixels + (long)(r.y - top) * source.pitch + (r.x - left);
    const int targetPitch = target.pitch();
    if (!key) {
        for (int j = 0; j < r.height; ++j, d += targetPitch, s += source.pitch)
            std::memcpy(d, s, size_t(r.width) * 2);
        return;
    }
    const uint16_t keyValue = *key;
    for (int j = 0; j < r.height; ++j, d += targetPitch, s += source.pitch)
        keyedRow(d, s, r.width, keyValue);
}

// A logically oriented picture under a rectangle of a surface: the device
// rectangle to write, the picture pixel under its first pixel and the
// picture steps of one device pixel right and one device row down. The
// rotation becomes these three values, worked out once per call.
template <typename Pixel>
struct PictureWalk
{
    Rect device;
    const Pixel *first;
    long stepX;
    long stepY;
};

template <typename Pixel>
bool walkPicture(const Surface &target, const Rect &rect, const Pixel *picture, int pitch,
                 Point picturePos, PictureWalk<Pixel> *walk)
{
    if (target.isNull() || !picture)
        return false;
    const Rotation rotation = target.rotation();
    // Cut in logical coordinates first: the logical screen, and picture
    // coordinates of 0 and above.
    const Rect logical =
        rect.intersected({0, 0, rotation.logicalWidth(), rotation.logicalHeight()})
            .intersected(Rect::fromEdges((long long)rect.x - picturePos.x,
                                         (long long)rect.y - picturePos.y, INT_MAX, INT_MAX));
    // The logical cut only bounds the picture from above and left; the picture's right and bottom
    // extent is the caller's to keep.
    walk->device = rotation.toDevice(logical).intersected(target.clipRect());
    if (walk->device.isEmpty())
        return false;
    // The logical pixel at the device rectangle's top-left may be any corner of the logical
    // rectangle, depending on the rotation.
    const Point first = rotation.toLogical(walk->device.topLeft());
    const Point right = rotation.stepToLogical({1, 0});
    const Point down = rotation.stepToLogical({0, 1});
    walk->first = picture + ((long long)picturePos.y + first.y - rect.y) * pitch
                  + ((long long)picturePos.x + first.x - rect.x);
    // Example rotation 3: toLogical swaps x and y, so one device pixel right is one logical row
    // down (stepX = pitch) and one device row down is one logical pixel right (stepY = 1);
    // rotation 2 gives stepX = -1, rotation 1 gives stepX = -pitch with stepY = 1.
    walk->stepX = right.x + long(right.y) * pitch;
    walk->stepY = down.x + long(down.y) * pitch;
    return true;
}

// Per-pixel form of a picture walk, for what has no loop of its own.
template <typename Pixel, typename Op>
void walkPixels(const Surface &target, const PictureWalk<Pixel> &walk, Op op)
{
    uint16_t *row = target.pixelAt(walk.device.topLeft());
    const Pixel *start = walk.first;
    for (int j = 0; j < walk.device.height; ++j, row += target.pitch(), start += walk.stepY) {
        const Pixel *s = start;
        for (int i = 0; i < walk.device.width; ++i, s += walk.stepX)
            op(row + i, *s);
    }
}

Rgb565 blendPixel(uint32_t s, Rgb565 d)
{
    const uint32_t a = s >> 24;
    const uint32_t na = 255 - a;
    // Straight alpha over 255 with truncation: alpha 128, source red 255 over black gives 128 *
    // 255 / 255 = 128, which keeps its top five bits.
    const uint32_t r = (a * ((s >> 16) & 255) + na * uint32_t(d.red())) / 255;
    const uint32_t g = (a * ((s >> 8) & 255) + na * uint32_t(d.green())) / 255;
    const uint32_t b = (a * (s & 255) + na * uint32_t(d.blue())) / 255;
    return Rgb565::fromRgb(int(r), int(g), int(b));
}

// A dotted run: pixel k of n lies at origin + k x step (device) and is
// drawn when bit k mod 32 of the pattern is set.
struct Run
{
    Point origin;
    Point step;
    // Positions run in 64 bits because a run can be longer than an int.
    long long count;
};

// The pixels [*first, *last) of a run that lie inside area.
void runInside(const Run &run, const Rect &area, long long *first, long long *last)
{
    *first = 0;
    *last = run.count;
    // Works for steps of -1, 0 and 1. A zero step keeps all or nothing; a negative step bounds k
    // by the distance from the start to each edge, e.g. origin 5, step -1, area 0 to 480 gives k
    // from 0 to 6, pixels 5 down to 0.
    const auto limit = [&](long long start, int step, long long lo, long long hi) {
        if (step == 0) {
            if (start < lo || start >= hi)
                *last = 0;
        } else if (step > 0) {
            *first = std::max(*first, lo - start);
            *last = std::min(*last, hi - start);
        } else {
            *first = std::max(*first, start - (hi - 1));
            *last = std::min(*last, start - lo + 1);
        }
    };
    limit(run.origin.x, run.step.x, area.x, area.right());
    limit(run.origin.y, run.step.y, area.y, area.bottom());
    // An empty or disjoint result collapses to an empty range instead of a reversed one.
    if (*last < *first)
        *last = *first;
}

void reportPixels(const Run &run, long long from, long long to, uint32_t pattern)
{
    for (long long k = from; k < to; ++k) {
        if (pattern & (1u << (k & 31)))
            std::printf("pixel out of range: %i %i\n", int(run.origin.x + k * run.step.x),
                        int(run.origin.y + k * run.step.y));
    }
}

// Dotted run of n logical pixels from `start` in direction `direction`.
// With `report` set (the screen-level routines), pixels off the buffer are
// reported one by one, as setPixel does; otherwise they are skipped
// silently. Either way only the part inside the clip is written, worked out
// once.
void patternRun(const Surface &target, Point start, Point direction, long long n, uint16_t color,
                uint32_t pattern, bool report)
{
    if (!target.pixels() || n <= 0)
        return;
    const Rotation rotation = target.rotation();
    const Run run = {rotation.toDevice(start), rotation.stepToDevice(direction), n};
    long long first;
    long long last;
    runInside(run, target.clipRect(), &first, &last);
    if (report) {
        long long inFirst;
        long long inLast;
        runInside(run, target.bounds(), &inFirst, &inLast);
        // No pixel on the buffer: the first report loop then covers the whole run and the second
        // none.
        if (inFirst == inLast)
            inFirst = inLast = n;
        reportPixels(run, 0, inFirst, pattern);
        reportPixels(run, inLast, n, pattern);
    }
    if (first >= last)
        return;
    // The pattern bit is chosen by k counted from the run's start, not from the first clipped
    // pixel, so dots stay in phase when the run is cut.
    const long step = run.step.x + long(run.step.y) * target.pitch();
    uint16_t *p = target.pixels() + (run.origin.y + first * run.step.y) * target.pitch()
                  + (run.origin.x + first * run.step.x);
    for (long long k = first; k < last; ++k, p += step) {
        if (pattern & (1u << (k & 31)))
            *p = color;
    }
}

// Rectangle fill with the range test and message of the int interface.
void fillRectChecked(const Surface &target, int x, int y, int w, int h, uint16_t color)
{
    const Rect r = target.rotation().toDevice(Rect{x, y, w, h});
    // Any part of the rotated rectangle off the buffer rejects the whole fill; a zero width or
    // height passes and then draws nothing.
    if (r.x < 0 || r.x >= target.width() || r.y < 0 || r.y >= target.height() || r.width < 0
        || r.height < 0 || r.right() > target.width() || r.bottom() > target.height()) {
        warnOnce(QByteArray("rect out of range: ") + QByteArray::number(r.x) + ' ' + QByteArray::number(r.y) + ' '
                 + QByteArray::number(r.width) + ' ' + QByteArray::number(r.height));
        return;
    }
    fillDevice(target, r, color);
}

} // namespace

uint16_t toRgb565(const QColor &color)
{
    // Truncates each channel to its top bits.
    return Rgb565::fromRgb(color.red(), color.green(), color.blue()).value();
}

QColor fromRgb565(uint16_t value)
{
    // Opaque, with the low bits of each channel zero.
    return QColor::fromRgba(Rgb565(value).toArgb());
}

void setClipRect(int x0, int y0, int x1, int y1)
{
    clipEnabled = true;
    // Device coordinates; x1 and y1 are the first column and row past the clip.
    clipRect = Rect::fromEdges(x0, y0, x1, y1);
}

void resetClipRect()
{
    clipEnabled = false;
}

Surface screenSurface()
{
    return withClip(Surface(drawBuffer, framebufferDims, screenRotation));
}

Surface bufferSurface(uint16_t *buffer, BufferDims dims, bool clipped)
{
    const Surface surface(buffer, dims, screenRotation);
    return clipped ? withClip(surface) : surface;
}

void fillRect(const Surface &target, const Rect &rect, Rgb565 color)
{
    const Rotation rotation = target.rotation();
    // Cut to the logical screen before rotating, so the rotation's mirrored arithmetic never sees
    // a rectangle reaching past the screen.
    const Rect logical = rect.intersected({0, 0, rotation.logicalWidth(), rotation.logicalHeight()});
    fillDevice(target, rotation.toDevice(logical), color.value());
}

void copyOffscreen(const Surface &target, const Rect &rect, const Surface &source, Point sourcePos)
{
    const Rect device = target.rotation().toDevice(rect);
    // The source position turns with the source's own rotation, as the top-left of a source
    // rectangle of the same size.
    const Rect from =
        source.rotation().toDevice(Rect{sourcePos.x, sourcePos.y, rect.width, rect.height});
    blit(target, device, {source.pixels(), source.pitch(), source.width(), source.height()},
         from.topLeft(), nullptr);
}

void copyOffscreenKeyedRotated(const Surface &target, const Rect &rect, const Surface &source,
                               Rgb565 key)
{
    const uint16_t value = key.value();
    // The source is read from its device origin: source (0, 0) lands on the device rectangle's
    // top-left.
    blit(target, target.rotation().toDevice(rect),
         {source.pixels(), source.pitch(), source.width(), source.height()}, {0, 0}, &value);
}

void copyArgbToRgb565(const Surface &target, const Rect &rect, const uint32_t *source,
                      int sourcePitch, Point sourcePos)
{
    PictureWalk<uint32_t> walk;
    if (!walkPicture(target, rect, source, sourcePitch, sourcePos, &walk))
        return;
    const Rect &d = walk.device;
    uint16_t *row = target.pixelAt(d.topLeft());
    const uint32_t *s = walk.first;
    // The steps choose the loop: 1 and -1 are rows read forwards or backwards (rotations 0 and 2),
    // stepY 1 means source runs become destination columns (rotations 1 and 3), and anything else
    // goes pixel by pixel.
    if (walk.stepX == 1) {
        for (int j = 0; j < d.height; ++j, row += target.pitch(), s += walk.stepY)
            Rgb565::fromArgbRow(row, s, d.width);
    } else if (walk.stepX == -1) {
        for (int j = 0; j < d.height; ++j, row += target.pitch(), s += walk.stepY)
            Rgb565::fromArgbRowReversed(row, s, d.width);
    } else if (walk.stepY == 1) {
        Rgb565::fromArgbColumns(row, target.pitch(), s, walk.stepX, d.width, d.height);
    } else {
        walkPixels(target, walk, [](uint16_t *p, uint32_t v) { *p = Rgb565::fromArgb(v).value(); });
    }
}

void blendArgbToRgb565(const Surface &target, const Rect &rect, const uint32_t *source,
                       int sourcePitch, Point sourcePos)
{
    PictureWalk<uint32_t> walk;
    if (walkPicture(target, rect, source, sourcePitch, sourcePos, &walk))
        walkPixels(target, walk,
                   [](uint16_t *p, uint32_t v) { *p = blendPixel(v, Rgb565(*p)).value(); });
}

void copyRgb565(const Surface &target, const Rect &rect, const uint16_t *source, int sourcePitch,
                Point sourcePos)
{
    PictureWalk<uint16_t> walk;
    if (!walkPicture(target, rect, source, sourcePitch, sourcePos, &walk))
        return;
    if (walk.stepX != 1) {
        walkPixels(target, walk, [](uint16_t *p, uint16_t v) { *p = v; });
        return;
    }
    uint16_t *row = target.pixelAt(walk.device.topLeft());
    const uint16_t *s = walk.first;
    for (int j = 0; j < walk.device.height; ++j, row += target.pitch(), s += walk.stepY)
        std::memcpy(row, s, size_t(walk.device.width) * 2);
}

void setPixel(int x, int y, uint16_t color)
{
    // A one-pixel run with report set, so a point off the buffer is printed rather than written.
    patternRun(screenSurface(), {x, y}, {1, 0}, 1, color, 1u, true);
}

void fillRect(int x, int y, int w, int h, uint16_t color)
{
    fillRectChecked(screenSurface(), x, y, w, h, color);
}

void drawLine(int x1, int y1, int x2, int y2, uint16_t color)
{
    // Endpoints are clamped to 0 up to and including screenWidth and screenHeight; a point on that
    // last value lies off the buffer and is reported by patternRun.
    x1 = std::clamp(x1, 0, screenWidth);
    x2 = std::clamp(x2, 0, screenWidth);
    y1 = std::clamp(y1, 0, screenHeight);
    y2 = std::clamp(y2, 0, screenHeight);
    const Surface target = screenSurface();
    const int dx = x2 > x1 ? x2 - x1 : x1 - x2;
    const int dy = y2 > y1 ? y2 - y1 : y1 - y2;
    const int sx = x2 >= x1 ? 1 : -1;
    const int sy = y2 >= y1 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int major = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    // Bresenham in logical coordinates, each point drawn as setPixel draws
    // it: one pixel runs, reported when off the buffer.
    int d = 2 * minor - major;
    int x = x1;
    int y = y1;
    for (int k = 0; k <= major; ++k) {
        patternRun(target, {x, y}, {1, 0}, 1, color, 1u, true);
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
    // The far corner is inclusive, so the four lines share their corners and each corner is drawn
    // twice.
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
    // Both ends are drawn: the count is the distance plus one.
    patternRun(screenSurface(), {from, y}, {1, 0}, (long long)std::max(x1, x2) - from + 1, color,
               pattern, true);
}

void drawPatternVLine(int x, int y1, int y2, uint16_t color, uint32_t pattern)
{
    const int from = std::min(y1, y2);
    patternRun(screenSurface(), {x, from}, {0, 1}, (long long)std::max(y1, y2) - from + 1, color,
               pattern, true);
}

void setPixelInBuffer(uint16_t *buffer, BufferDims dims, int x, int y, uint16_t color)
{
    patternRun(bufferSurface(buffer, dims, false), {x, y}, {1, 0}, 1, color, 1u, false);
}

void fillRectInBuffer(uint16_t *buffer, BufferDims dims, int x, int y, int w, int h, uint16_t color)
{
    fillRectChecked(bufferSurface(buffer, dims, true), x, y, w, h, color);
}

void drawPatternHLineToBuffer(uint16_t *buffer, BufferDims dims, int x1, int y, int x2,
                              uint16_t color, uint32_t pattern)
{
    const int from = std::min(x1, x2);
    // Unlike drawPatternHLine the run stops before the larger end, and pixels off the buffer are
    // skipped silently.
    patternRun(bufferSurface(buffer, dims, false), {from, y}, {1, 0},
               (long long)std::max(x1, x2) - from, color, pattern, false);
}

void drawPatternVLineToBuffer(uint16_t *buffer, BufferDims dims, int x, int y1, int y2,
                              uint16_t color, uint32_t pattern)
{
    const int from = std::min(y1, y2);
    patternRun(bufferSurface(buffer, dims, false), {x, from}, {0, 1},
               (long long)std::max(y1, y2) - from, color, pattern, false);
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
    // Both buffers are known by pitch only: the source's width is its pitch and its height what
    // its mapping allows; only the destination takes the global clip.
    blit(pitchSurface(dst, dstPitch, true), {dstX, dstY, width, height},
         {src, srcPitch, srcPitch, rowsAvailable(src, srcPitch)}, {srcX, srcY},
         keyed ? &key : nullptr);
}

void copyOffscreenNonRotated(uint16_t *dst, int dstPitch, int dstX, int dstY, int width, int height,
                             const uint16_t *src, int srcPitch, int srcX, int srcY)
{
    // Only the destination position and size are checked here; the source position goes on to
    // blit's bounds cut.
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
    const Surface target = bufferSurface(dst, dstDims, true);
    const Rect d = target.rotation().toDevice(Rect{x, y, w, h});
    // The source turns with the screen's rotation over its own dimensions.
    const Rotation sourceRotation(screenRotation, srcDims.width, srcDims.height);
    const Rect s = sourceRotation.toDevice(Rect{srcX, srcY, w, h});
    if (d.x < 0 || d.y < 0 || d.width < 0 || d.height < 0) {
        std::printf("copyOffscreen: out of range: dst_X: %i, dst_Y: %i, dst_width: %i, "
                    "dst_height: %i\n", d.x, d.y, d.width, d.height);
        return;
    }
    blit(target, d, sourceOf(src, srcDims), s.topLeft(), nullptr);
}

void copyOffscreenKeyedRotated(uint16_t *dst, BufferDims dstDims, int x, int y, int w, int h,
                               const uint16_t *src, BufferDims srcDims, uint16_t key)
{
    const Surface target = bufferSurface(dst, dstDims, true);
    blit(target, target.rotation().toDevice(Rect{x, y, w, h}), sourceOf(src, srcDims), {0, 0}, &key);
}

void copyArgbToRgb565(uint16_t *dst, int dstPitch, int dstX, int dstY, int width, int height,
                      const uint32_t *src, int srcPitch, int srcX, int srcY)
{
    copyArgbToRgb565(pitchSurface(dst, dstPitch, false), {dstX, dstY, width, height}, src, srcPitch,
                     {srcX, srcY});
}

void copyArgbToRgb565Rotated(uint16_t *dst, BufferDims dstDims, int x, int y, int w, int h,
                             const uint32_t *src, int srcPitch, int srcX, int srcY)
{
    copyArgbToRgb565(bufferSurface(dst, dstDims, false), {x, y, w, h}, src, srcPitch, {srcX, srcY});
}

void blendArgbToRgb565(uint16_t *dst, int dstPitch, int dstX, int dstY, int width, int height,
                       const uint32_t *src, int srcPitch, int srcX, int srcY)
{
    blendArgbToRgb565(pitchSurface(dst, dstPitch, false), {dstX, dstY, width, height}, src,
                      srcPitch, {srcX, srcY});
}

void blendArgbToRgb565Rotated(uint16_t *dst, BufferDims dstDims, int x, int y, int w, int h,
                              const uint32_t *src, int srcPitch, int srcX, int srcY)
{
    blendArgbToRgb565(bufferSurface(dst, dstDims, false), {x, y, w, h}, src, srcPitch, {srcX, srcY});
}

namespace {

// One side of the polygon: the current edge from vertex `from` to `to`, its x
// on the current row kept as a quotient and remainder (no division per row).
struct EdgeChain
{
    // points, count, direction, from and to are set by aggregate order in scanPolygon; direction
    // is +1 or -1 around the vertex list.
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
        // Vertices at or above the current row are passed over, which skips horizontal edges; more
        // steps than vertices means the chain went round without moving down, and the scan stops.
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
        // x on row y is a.x + ceil((y - a.y) * dx / dy), kept as quotient q and remainder 0 <= r <
        // dy. Example edge (0,0) to (3,2): stepQ 1, stepR 1; row 0 gives x 0, after one step q 1,
        // r 1 gives x 2, the ceiling of 1.5.
        stepQ = int(floorDiv(dx, dy));
        stepR = int(dx - (long long)stepQ * dy);
        const long long n = (long long)(y - a.y()) * dx;
        q = int(floorDiv(n, dy));
        r = int(n - (long long)q * dy);
        return true;
    }

    // A non-zero remainder rounds up, so a span starts at the first pixel at or right of the edge.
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
        // C++ division truncates toward zero; this one rounds down, e.g. -3 / 2 gives -2 with
        // remainder 1 instead of -1 with remainder -1.
        long long quotient = n / d;
        if ((n % d != 0) && ((n < 0) != (d < 0)))
            --quotient;
        return quotient;
    }
};

// Calls span(y, x0, x1) for each row's half-open span, cut to the target.
template <typename SpanFn>
void scanPolygon(const QPoint *points, int count, const Surface &target, SpanFn span)
{
    if (!points || count < 3 || target.isNull())
        return;
    // The first vertex with the smallest y starts both chains, which then walk the vertex list in
    // opposite directions.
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
    // Rows from top to bottom - 1, so the bottom row is not filled and shared edges of adjacent
    // polygons are not drawn twice.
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
        // Rows outside the target are skipped only after both chains have stepped, so their x
        // values stay right for the rows that follow.
        if (y < 0 || y >= target.height())
            continue;
        int xa = a.x();
        int xb = b.x();
        if (xa > xb)
            std::swap(xa, xb);
        xa = std::max(xa, 0);
        xb = std::min(xb, target.width());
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
    const Surface target = pitchSurface(dst, dstPitch, false);
    const uint16_t background = Rgb565::fromRgb(red, green, blue).value();
    scanPolygon(points, count, target, [&](int y, int x0, int x1) {
        uint16_t *d = target.pixelAt({0, y});
        // The texture is indexed by the same row and column as the destination, not mapped onto
        // the polygon.
        const uint32_t *t = texture + (long)y * texturePitch;
        for (int x = x0; x < x1; ++x) {
            const uint32_t v = t[x];
            const uint32_t alpha = v >> 24;
            if (alpha == 0) {
                d[x] = background;
            } else if (alpha == 255) {
                d[x] = Rgb565::fromArgb(v).value();
            } else {
                // Partial alpha blends toward the background colour over 256: alpha 128, texture
                // red 255 over red 0 gives 128 * 255 / 256 = 127.
                const uint32_t na = 256 - alpha;
                const uint32_t r = (alpha * ((v >> 16) & 255) + na * uint32_t(red)) / 256;
                const uint32_t g = (alpha * ((v >> 8) & 255) + na * uint32_t(green)) / 256;
                const uint32_t b = (alpha * (v & 255) + na * uint32_t(blue)) / 256;
                d[x] = Rgb565::fromRgb(int(r), int(g), int(b)).value();
            }
        }
    });
}

void fillQuad(const QPoint *points, int count, uint16_t *dst, int dstPitch, int red, int green,
              int blue)
{
    if (!dst)
        return;
    const Surface target = pitchSurface(dst, dstPitch, false);
    const uint16_t color = Rgb565::fromRgb(red, green, blue).value();
    scanPolygon(points, count, target, [&](int y, int x0, int x1) {
        fillRow(target.pixelAt({x0, y}), x1 - x0, color);
    });
}
