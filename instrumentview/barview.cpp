/*
 * Draws one level bar by copying, each frame, spans of three pictures that initBars renders once
 * through bargraphics::create into the page buffer: the empty bar, the fully lit bar, and the
 * fully lit bar in the normal colour only. paintFast turns the level word into a count of lit
 * pixels and copies the lit and off ranges through copySpan. copySpan keeps a per-page record of
 * which picture already covers which pixels, so only changed pixels are copied. Bars stacked with
 * sharePageSpans use one record and cut each other's spans. initBars must run before paintFast,
 * which draws nothing while any picture is null, and resetPageSpans must follow any repaint of the
 * page background.
 */
#include "instrumentview/barview.h"

#include "config/configmanager.h"
#include "instrumentview/bargraphics.h"
#include "menubase/barcolorsource.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

// The design value indexes segmentPitches, so it must stay within 0 to 2; validDesign enforces
// that.
enum BarDesign { BarDesignSolid = 0, BarDesignClassic = 1, BarDesignSegment = 2 };

// A level word of this value lights the whole bar length.
const float fullScaleWord = 8388607.0f;
const int peakholdMarkLength = 3;

// Segment pitch by design: solid, classic, segment.
const int segmentPitches[] = {1, 3, 5};

// Any design outside the enum falls back to solid, so segmentPitches[m_design] in drawBar stays in
// bounds.
int validDesign(int design)
{
    return design >= BarDesignSolid && design <= BarDesignSegment ? design : BarDesignSolid;
}

uint16_t paletteColor(int index)
{
    return ConfigManager::getSM502InstrumentColor(index);
}

// Lit pixels of a level word on a bar of `length`, in single precision as
// the pictures are cut; far inside the int range for any word.
int litLength(int level, int length)
{
    // Example: level 2097152 on a bar of length 100 gives about 25.000003, which truncates to 25;
    // level 0 gives 0, and negative words give negative counts.
    const float lit = float(level) / fullScaleWord * float(length);
    // Clamping before the float-to-int conversion keeps that conversion defined for any float; the
    // conversion then truncates toward zero.
    return int(std::clamp(lit, float(INT_MIN / 2), float(INT_MAX / 2)));
}

} // namespace

// The pictures stay null until initBars. Each bar starts with its own span record, which
// sharePageSpans can replace.
BarView::BarView(int x, int y, int width, int height, int operationStart, int overStart,
                 int channelIndex)
    : Widget(x, y, width, height, nullptr)
    , m_operationStart(operationStart)
    , m_overStart(overStart)
    , m_channelIndex(channelIndex)
    , m_orientation(0)
    , m_design(0)
    , m_spanLength(0)
    , m_peakholdMode(0)
    , m_barAttribute(nullptr)
    , m_offImage(nullptr)
    , m_litImage(nullptr)
    , m_altImage(nullptr)
    , m_scale(nullptr)
    , m_useAltImage(false)
    , m_memory(false)
    , m_memoryValue(0)
    , m_overlay(false)
    , m_singleColor(false)
    , m_marker(0)
    , m_pageSpans(std::make_shared<PageSpans>())
{
}

BarView::~BarView() = default;

bool BarView::mouseSlide(int, int)
{
    return false;
}

int BarView::getDspNumber()
{
    return -1;
}

int BarView::getDspIndex()
{
    return -1;
}

// m_orientation decides which dimension barLength returns, so it is set before m_spanLength. With
// m_spanLength equal to the full length, paintFast lights everything from the base to the level; a
// smaller value lights only a band of that many pixels ending at the level.
void BarView::initBars(int orientation, int design, const BarColorSource *colors,
                       const MeterScale *scale, bool overlay)
{
    m_orientation = orientation;
    m_design = validDesign(design);
    m_barAttribute = colors;
    m_scale = scale;
    m_overlay = overlay;
    m_spanLength = barLength();
    // The pictures are cleared first, so an early return below leaves a bar that paintFast skips.
    m_offImage = m_litImage = m_altImage = nullptr;
    m_info.m_segmented = m_design != BarDesignSolid;
    m_info.m_classic = m_design == BarDesignClassic;
    if (m_width < 1 || m_height < 1) {
        std::printf("wrong bar dimension: width: %i, height: %i\n", m_width, m_height);
        return;
    }
    // The pictures follow the screen rotation: in portrait the stored row length is the bar's
    // height. copySpan passes m_imagePitch to copyOffscreen as the picture's dimensions.
    m_imagePitch = isPortraitRotation(screenRotation) ? BufferDims{m_height, m_width}
                                                      : BufferDims{m_width, m_height};
    m_info.m_scale = scale;
    m_info.m_pitch = m_imagePitch.width;
    m_info.m_rows = m_imagePitch.height;
    m_info.m_width = m_width;
    m_info.m_height = m_height;
    m_info.m_marker = m_marker;
    if (!colors)
        return;
    // Fill length 0 gives the off picture. Full length gives the lit picture, and with alternate
    // set the one-colour lit picture that paintFast uses while m_useAltImage is set.
    m_offImage = drawBar(0, false);
    m_litImage = drawBar(barLength(), false);
    m_altImage = drawBar(barLength(), true);
}

// Splits the filled length into three zones. Example: fill 100, operation start 60, over start 80
// gives normal 0–60, operation 60–80 and over 80–100. With fill 0 all three zones are empty:
// normal 0–0, operation 60–60 and over 80–80.
uint16_t *BarView::drawBar(int fillLength, bool alternate)
{
    const uint16_t normal = paletteColor(m_barAttribute->normalColorIndex());
    // Overlay bars, single-colour bars and the alternate picture draw every zone in the normal
    // colour.
    const bool oneColor = m_overlay || m_singleColor || alternate;
    m_info.m_normalColor = normal;
    m_info.m_operationColor = oneColor ? normal : paletteColor(m_barAttribute->operationColorIndex());
    m_info.m_overColor = oneColor ? normal : paletteColor(m_barAttribute->overColorIndex());
    m_info.m_backgroundColor = paletteColor(m_barAttribute->backgroundColorIndex());
    m_info.m_orientation = m_orientation;
    m_info.m_fillLength = fillLength;
    const int a = m_operationStart;
    const int b = m_overStart;
    m_info.m_normalStart = 0;
    m_info.m_normalEnd = std::min(fillLength, a);
    m_info.m_operationStart = a;
    m_info.m_operationEnd = std::max(a, std::min(fillLength, b));
    m_info.m_overStart = b;
    m_info.m_overEnd = std::max(fillLength, b);
    m_info.m_segmentPitch = segmentPitches[m_design];
    return bargraphics::create(m_info);
}

// Uses barLength, which depends on m_orientation, so this must run after initBars. A mode of 0
// keeps paintFast from drawing the mark.
void BarView::initPeakhold(int mode, bool follow)
{
    m_peakholdMode = mode;
    m_peakHold.m_mode = mode;
    m_peakHold.m_length = barLength();
    m_peakHold.m_follow = follow;
}

void BarView::sharePageSpans(BarView *other)
{
    // A null pointer or the bar itself is ignored. Otherwise both bars share one record from then
    // on.
    if (other && other != this)
        m_pageSpans = other->m_pageSpans;
}

void BarView::resetPageSpans()
{
    if (drawPageIndex < 0 || drawPageIndex > 2)
        return;
    // Emptying the spans, rather than removing them, keeps each picture's entry. Nothing is then
    // counted as already shown on this page.
    for (PaintedSpan &span : (*m_pageSpans)[size_t(drawPageIndex)])
        span.start = span.length = 0;
}

// Example: a vertical bar with m_y0 40 and from 10, to 30 covers screen rows 50 to 70. Spans of
// other pictures are cut there because this copy overwrites them. merge records the range for this
// picture and returns the part still to be copied.
void BarView::copySpan(const uint16_t *picture, int from, int to)
{
    if (to <= from || drawPageIndex < 0 || drawPageIndex > 2)
        return;
    const bool horizontal = m_orientation == 1;
    const int base = horizontal ? m_x0 : m_y0;
    const int s = base + from;
    std::vector<PaintedSpan> &spans = (*m_pageSpans)[size_t(drawPageIndex)];
    PaintedSpan *own = nullptr;
    for (PaintedSpan &span : spans) {
        if (span.picture == picture)
            own = &span;
        else
            span.cut(s, s + to - from);
    }
    if (!own) {
        // The first copy of a picture on this page starts it with an empty span record.
        spans.push_back(PaintedSpan{picture, 0, 0});
        own = &spans.back();
    }
    const PaintedSpan part = own->merge(s, to - from);
    if (part.isEmpty() || !drawBuffer)
        return;
    // Converts the screen position back to a position inside the picture.
    const int offset = part.start - base;
    if (horizontal)
        copyOffscreen(drawBuffer, framebufferDims, part.start, m_y0, part.length, m_height, picture,
                      m_imagePitch, offset, 0);
    else
        copyOffscreen(drawBuffer, framebufferDims, m_x0, part.start, m_width, part.length, picture,
                      m_imagePitch, 0, offset);
}

void BarView::paintFast()
{
    if (!m_offImage || !m_litImage || !m_altImage)
        return;
    const int level = getDspData();
    const uint16_t *lit = m_useAltImage ? m_altImage : m_litImage;
    const int length = barLength();
    const int pos = litLength(level, length);
    if (pos > m_memoryValue)
        m_memoryValue = pos;
    // With memory on, the highest count seen since resetMemory is drawn instead of the current
    // count.
    int n = m_memory ? m_memoryValue : pos;
    if (m_design == BarDesignClassic)
        n = n >= 0 ? (n + 2) / 3 * 3 : -(-n / 3 * 3);
    const int m = m_spanLength;
    if (m_orientation == 1) {
        // Horizontal bars grow from the left. n is kept in 1..length−1, so at least one pixel is
        // lit and one is off. Example: length 100 and count 0 give lit [0,1) and off [1,100).
        n = std::min(std::max(n, 1), length - 1);
        if (!m_overlay)
            copySpan(m_offImage, n, length);
        if (m >= n) {
            copySpan(lit, 0, n);
        } else {
            copySpan(lit, n - m, n);
            if (!m_overlay)
                copySpan(m_offImage, 0, n - m);
        }
    } else {
        // Vertical bars grow upward from the bottom end. Example: length 120 and n 30 give off
        // [0,90) and lit [90,120).
        n = std::max(n, 1);
        if (n < length && !m_overlay)
            copySpan(m_offImage, 0, length - n);
        n = std::min(n, length);
        if (m >= n) {
            copySpan(lit, length - n, length);
        } else {
            // Only a band of m pixels from the level downward is lit; below it the off picture is
            // copied.
            copySpan(lit, length - n, length - n + m);
            if (!m_overlay)
                copySpan(m_offImage, length - n + m, length);
        }
    }
    // No mark is drawn while memory is on or in classic design.
    if (m_peakholdMode != 0 && !m_memory && m_design != BarDesignClassic)
        paintPeakhold(level);
}

void BarView::paintPeakhold(int level)
{
    m_peakHold.update(level, getDspDataNum());
    const int length = barLength();
    const int mark = m_peakHold.m_markPosition;
    const bool horizontal = m_orientation == 1;
    // Example: length 100 and mark 20 give pixels 77–80 on a horizontal bar and 20–23 on a
    // vertical one, clamped into the bar.
    const int from = std::clamp(horizontal ? length - mark - peakholdMarkLength : mark, 0, length);
    const int to = std::clamp(horizontal ? length - mark : mark + peakholdMarkLength, 0, length);
    if (to <= from)
        return;
    const uint16_t color = paletteColor(m_barAttribute->peakholdColorIndex());
    const int base = horizontal ? m_x0 : m_y0;
    if (horizontal)
        fillRect(m_x0 + from, m_y0, to - from, m_height, color);
    else
        fillRect(m_x0, m_y0 + from, m_width, to - from, color);
    if (drawPageIndex < 0 || drawPageIndex > 2)
        return;
    // The mark was painted directly, so the spans under it are cut. The next copySpan then
    // restores those pixels.
    for (PaintedSpan &span : (*m_pageSpans)[size_t(drawPageIndex)])
        span.cut(base + from, base + to);
}
