/*
 * Renders bar pictures into off-screen video memory and caches them by their whole BarGraphicsInfo
 * record, so create() hands equal records the same buffer. A render fills the background, lays the
 * unlit base over the bar's inside, then paints the normal, operation and over zones in that
 * order, so a later zone covers an earlier one where they overlap. Unsegmented bars then get
 * dotted scale ticks. Segmented fills are drawn with QPainter on a temporary ARGB image the size
 * of the bar and copied into the RGB565 picture through the rotated surface.
 */
#include "instrumentview/bargraphics.h"

#include "config/meterscale.h"
#include "view/fb.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const uint16_t tickColor = 0x8410;
const uint32_t dottedPattern = 0x55555555u;

// The cache: record i describes picture i. The storage outlives clearing;
// the video memory belongs to the allocator.
std::vector<BarGraphicsInfo> cachedInfos;
// Kept in step with cachedInfos: create() grows both together and clearBarGraphicsCache clears
// both together.
std::vector<uint16_t *> cachedPictures;

// The surface takes the record's pitch and rows, so the logical coordinates given to fillRect and
// copyArgbToRgb565 land rotated by screenRotation.
Surface pictureSurface(const BarGraphicsInfo &info, uint16_t *buffer)
{
    return Surface(buffer, BufferDims{info.m_pitch, info.m_rows}, screenRotation);
}

// A pitch of 0 or less counts as 1, which keeps the rounding helpers and the segment loop from
// dividing by zero.
int segmentPitch(const BarGraphicsInfo &info)
{
    return info.m_segmentPitch > 0 ? info.m_segmentPitch : 1;
}

int roundUp(int value, int pitch)
{
    // Rounds up to a multiple of pitch: 5 with pitch 4 gives 8, and -5 gives -4, since the
    // negative branch truncates the magnitude.
    return value >= 0 ? (value + pitch - 1) / pitch * pitch : -(-value / pitch * pitch);
}

int roundDown(int value, int pitch)
{
    // Rounds down to a multiple of pitch: 5 with pitch 4 gives 4, and -5 gives -8.
    return value >= 0 ? value / pitch * pitch : -roundUp(-value, pitch);
}

// Per-mille position of breakpoint i, truncated and within the scale.
int tickPosition(const MeterScale &scale, int index)
{
    return scale.getPair(index)[1];
}

// Where a tick lies along a bar of the record: a column of a horizontal bar,
// a row of a vertical one.
int tickCoordinate(const BarGraphicsInfo &info, int position)
{
    // Position 1000 of a horizontal bar maps to the last column, width - 1. A vertical bar counts
    // from the bottom, so 0 gives m_height, one past the last row, and 1000 gives row 0; with
    // height 200, position 500 gives row 100.
    if (info.isHorizontal())
        return position * (info.m_width - 1) / 1000;
    return info.m_height - position * info.m_height / 1000;
}

// The band across the bar inside its one-pixel border, over [from, to)
// along the bar in picture coordinates.
Rect bandAlong(const BarGraphicsInfo &info, int from, int to)
{
    // The first and last row (or column) across the bar are left out, which keeps the border.
    if (info.isHorizontal())
        return {from, 1, to - from, info.m_height - 2};
    return {1, from, info.m_width - 2, to - from};
}

// A stretch of the bar in units of bar length counted from the empty end, with its colour for the
// normal design and for the classic one.
struct Zone
{
    int start;
    int end;
    uint16_t color;
    uint16_t classicColor;
};

void drawZone(const BarGraphicsInfo &info, uint16_t *picture, const Zone &zone)
{
    // An empty or reversed zone paints nothing.
    if (zone.end <= zone.start)
        return;
    const int length = info.barLength();
    // Clamping keeps a zone that reaches past either end of the bar inside the picture.
    int start = std::clamp(zone.start, 0, length);
    int end = std::clamp(zone.end, 0, length);
    // Picture coordinates along the bar: x, or y counted from the top.
    int from = info.isHorizontal() ? start : info.m_height - end;
    // Vertical bars fill upwards, so the stretch is mirrored: height 100 and zone 20..50 give rows
    // 50..80.
    int to = info.isHorizontal() ? end : info.m_height - start;
    if (!info.m_segmented) {
        const Rect band = bandAlong(info, from, to);
        bargraphics::fillRectOffscreenDirect(info, picture, band.x, band.y, band.width,
                                             band.height, zone.color);
        return;
    }
    const int pitch = segmentPitch(info);
    // Both edges snap down to a segment boundary: with pitch 4, rows 50..80 become 48..80.
    from = roundDown(from, pitch);
    to = roundDown(to, pitch);
    const Rect band = bandAlong(info, from, to);
    bargraphics::fillRectOffscreenSegmented(info, picture, band.x, band.y, band.width,
                                            band.height,
                                            info.m_classic ? zone.classicColor : zone.color);
}

void drawUnlitBase(const BarGraphicsInfo &info, uint16_t *picture)
{
    const Rect band = bandAlong(info, 0, info.barLength());
    if (!info.m_segmented) {
        bargraphics::fillRectOffscreenDirect(info, picture, band.x, band.y, band.width,
                                             band.height, info.m_backgroundColor);
        return;
    }
    if (!info.m_classic) {
        bargraphics::fillRectOffscreenSegmented(info, picture, band.x, band.y, band.width,
                                                band.height, info.m_backgroundColor);
        return;
    }
    // The classic base takes the fixed unlit colour, and its over stretch, from m_overStart to the
    // full-scale end (the top rows of a vertical bar), takes the unlit over colour.
    bargraphics::fillRectOffscreenSegmented(info, picture, band.x, band.y, band.width, band.height,
                                            bargraphics::ClassicUnlit);
    const Rect over = info.isHorizontal()
        ? bandAlong(info, info.m_overStart, info.m_width)
        : bandAlong(info, 0, info.m_height - info.m_overStart);
    bargraphics::fillRectOffscreenSegmented(info, picture, over.x, over.y, over.width, over.height,
                                            bargraphics::ClassicUnlitOver);
}

uint16_t *render(const BarGraphicsInfo &info)
{
    // A size below 1 pixel is refused before any video memory is taken.
    if (info.m_width < 1 || info.m_height < 1) {
        std::printf("wrong bar dimension: width: %i, height: %i\n", info.m_width, info.m_height);
        return nullptr;
    }
    // The pixel count is formed in 64 bits, so a product above INT_MAX is refused instead of
    // wrapping into a small allocation.
    const long long pixels = (long long)info.m_width * info.m_height;
    uint16_t *picture = pixels <= INT_MAX ? vramAllocator.allocate(int(pixels)) : nullptr;
    if (!picture) {
        std::printf("Bar alloc: out of VRAM memory\n");
        return nullptr;
    }
    // The background also covers the border, which bandAlong leaves out.
    bargraphics::fillRectOffscreenDirect(info, picture, 0, 0, info.m_width, info.m_height,
                                         info.m_backgroundColor);
    drawUnlitBase(info, picture);
    const Zone zones[] = {
        {info.m_normalStart, info.m_normalEnd, info.m_normalColor, bargraphics::ClassicLit},
        {info.m_operationStart, info.m_operationEnd, info.m_operationColor, bargraphics::ClassicLit},
        {info.m_overStart, info.m_overEnd, info.m_overColor, bargraphics::ClassicLitOver},
    };
    // Later zones paint over earlier ones, so the over zone wins where zones overlap.
    for (const Zone &zone : zones)
        drawZone(info, picture, zone);
    // Segmented bars get no dotted ticks here; lit classic segments carry highlight lines at the
    // tick positions instead.
    if (!info.m_segmented)
        bargraphics::drawScale(info, picture);
    return picture;
}

// One line across the rectangle at `at` along the bar.
void drawCrossLine(QPainter &painter, const BarGraphicsInfo &info, int at, int x, int y, int w,
                   int h)
{
    // The line spans the rectangle across the bar: the rectangle's full height at column `at`, or
    // its full width at row `at`.
    if (info.isHorizontal())
        painter.drawLine(at, y, at, y + h - 1);
    else
        painter.drawLine(x, at, x + w - 1, at);
}

// Draws lines in the lit over colour at each major tick (tick1), rounded up to a segment boundary.
// In the classic design it also marks the marker, m_marker pixels from the full-scale end: the
// right edge of a horizontal bar, row 0 of a vertical one. Only what falls inside the copied
// rectangle reaches the picture.
void drawHighlights(QPainter &painter, const BarGraphicsInfo &info, int x, int y, int w, int h)
{
    const int pitch = segmentPitch(info);
    painter.setPen(QPen(QBrush(fromRgb565(bargraphics::ClassicLitOver)), 1, Qt::SolidLine,
                        Qt::SquareCap, Qt::BevelJoin));
    const std::vector<ScaleSegment> &segments = info.m_scale->getSegments();
    for (int i = 0; i < int(segments.size()); ++i) {
        if (segments[size_t(i)].tick1)
            drawCrossLine(painter, info,
                          roundUp(tickCoordinate(info, tickPosition(*info.m_scale, i)), pitch), x,
                          y, w, h);
    }
    if (info.m_classic && info.m_marker != 0) {
        const int at = info.isHorizontal() ? info.m_width - 1 - info.m_marker : info.m_marker;
        drawCrossLine(painter, info, roundUp(at, pitch), x, y, w, h);
    }
}

} // namespace

bool operator==(const BarGraphicsInfo &a, const BarGraphicsInfo &b)
{
    // Records are equal only when every field matches. The scale is compared by pointer, so equal
    // scales at different addresses get separate pictures.
    return a.m_scale == b.m_scale && a.m_pitch == b.m_pitch && a.m_rows == b.m_rows
        && a.m_width == b.m_width && a.m_height == b.m_height
        && a.m_backgroundColor == b.m_backgroundColor && a.m_normalColor == b.m_normalColor
        && a.m_operationColor == b.m_operationColor && a.m_overColor == b.m_overColor
        && a.m_orientation == b.m_orientation && a.m_fillLength == b.m_fillLength
        && a.m_normalEnd == b.m_normalEnd && a.m_normalStart == b.m_normalStart
        && a.m_operationEnd == b.m_operationEnd && a.m_operationStart == b.m_operationStart
        && a.m_overEnd == b.m_overEnd && a.m_overStart == b.m_overStart
        && a.m_segmented == b.m_segmented && a.m_classic == b.m_classic
        && a.m_segmentPitch == b.m_segmentPitch && a.m_marker == b.m_marker;
}

namespace bargraphics {

uint16_t classicColor(int kind)
{
    static const uint16_t colors[] = {ClassicUnlit, ClassicUnlitOver, ClassicLit, ClassicLitOver};
    // Kinds outside 0..3 fall back to the unlit colour instead of reading past the table.
    return kind >= 0 && kind < 4 ? colors[kind] : uint16_t(ClassicUnlit);
}

uint16_t *create(const BarGraphicsInfo &info)
{
    // A linear search over every record; on a match the picture already in video memory is
    // returned without rendering.
    for (size_t i = 0; i < cachedInfos.size(); ++i) {
        if (cachedInfos[i] == info)
            return cachedPictures[i];
    }
    uint16_t *picture = render(info);
    // A failed render leaves the cache unchanged, so a later call with the same record tries
    // again.
    if (picture) {
        cachedInfos.push_back(info);
        cachedPictures.push_back(picture);
    }
    return picture;
}

void fillRectOffscreenDirect(const BarGraphicsInfo &info, uint16_t *buffer, int x, int y, int w,
                             int h, uint16_t color)
{
    fillRect(pictureSurface(info, buffer), Rect{x, y, w, h}, Rgb565(color));
}

void fillRectOffscreenSegmented(const BarGraphicsInfo &info, uint16_t *buffer, int x, int y,
                                int w, int h, uint16_t color)
{
    // An empty rectangle paints nothing.
    if (w <= 0 || h <= 0)
        return;
    const int pitch = segmentPitch(info);
    // A scratch image the size of the bar, cleared to black. Pixels of the copied area that no
    // segment covers, such as the one-pixel gap between segments, arrive in the picture as black.
    QImage image(info.m_width, info.m_height, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 0));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor fill = fromRgb565(color);
    painter.setPen(QPen(QBrush(fill), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));

    const bool horizontal = info.isHorizontal();
    // The run starts at the first segment boundary at or after the rectangle's start and covers
    // its length rounded up to whole segments: x 5, width 10 and pitch 4 give segments at 8, 12
    // and 16.
    const int start = roundUp(horizontal ? x : y, pitch);
    const int length = roundUp(horizontal ? w : h, pitch);
    for (int k = 0; k < length / pitch; ++k) {
        const int at = start + k * pitch;
        // Each classic segment is one line across; other segments are blocks pitch - 1 wide,
        // leaving one pixel between neighbours.
        if (info.m_classic)
            drawCrossLine(painter, info, at, x, y, w, h);
        else if (horizontal)
            painter.fillRect(at, y, pitch - 1, h, fill);
        else
            painter.fillRect(x, at, w, pitch - 1, fill);
    }
    // Highlight lines go only onto the lit classic colour.
    if (info.m_scale && color == ClassicLit)
        drawHighlights(painter, info, x, y, w, h);
    // Painting must end before the image's bits are read.
    painter.end();

    // The copied rectangle starts at the rounded start but keeps the requested length, clipped to
    // the picture; an empty result copies nothing.
    const Rect from = horizontal ? Rect{start, y, w, h} : Rect{x, start, w, h};
    const Rect part = from.intersected({0, 0, info.m_width, info.m_height});
    if (part.isEmpty())
        return;
    // bytesPerLine / 4 turns the row stride into 32-bit pixels; image and picture share logical
    // coordinates, so source and destination use the same position.
    copyArgbToRgb565(pictureSurface(info, buffer), part,
                     reinterpret_cast<const uint32_t *>(image.constBits()),
                     image.bytesPerLine() / 4, part.topLeft());
}

void drawScale(const BarGraphicsInfo &info, uint16_t *buffer)
{
    // Without a scale there are no ticks.
    if (!info.m_scale)
        return;
    const BufferDims dims{info.m_pitch, info.m_rows};
    const std::vector<ScaleSegment> &segments = info.m_scale->getSegments();
    for (int i = 0; i < int(segments.size()); ++i) {
        const ScaleSegment &segment = segments[size_t(i)];
        const int at = tickCoordinate(info, tickPosition(*info.m_scale, i));
        if (info.isHorizontal()) {
            // Ticks whose coordinate falls outside the bar are skipped.
            if (at < 0 || at >= info.m_width)
                continue;
            // A major tick runs across the bar inside the border; minor ticks (tick2 or tick3)
            // cover only the middle third, so a height of 30 gives 10 to 20.
            if (segment.tick1)
                drawPatternVLineToBuffer(buffer, dims, at, 1, info.m_height - 1, tickColor,
                                         dottedPattern);
            if (segment.tick2 || segment.tick3)
                drawPatternVLineToBuffer(buffer, dims, at, info.m_height / 3,
                                         2 * (info.m_height / 3), tickColor, dottedPattern);
        } else {
            // This skips position 0 of a vertical bar, which maps to m_height.
            if (at < 0 || at >= info.m_height)
                continue;
            if (segment.tick1)
                drawPatternHLineToBuffer(buffer, dims, 1, at, info.m_width - 1, tickColor,
                                         dottedPattern);
            if (segment.tick2 || segment.tick3)
                drawPatternHLineToBuffer(buffer, dims, info.m_width / 3, at,
                                         2 * (info.m_width / 3), tickColor, dottedPattern);
        }
    }
}

int cachedCount()
{
    return int(cachedInfos.size());
}

} // namespace bargraphics

void clearBarGraphicsCache()
{
    // The forgotten pictures' video memory is not given back here; after this, every create()
    // renders afresh.
    cachedInfos.clear();
    cachedPictures.clear();
}
