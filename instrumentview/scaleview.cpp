/*
 * Draws a meter scale once into two pictures in video memory, which differ only in which label of
 * each segment they show, and copies the chosen picture to the draw buffer on each paint. The
 * constructor reads the orientation and tick mode into a TickLayout, and createGraphics uses it to
 * lay out the base line, the inner and highlight lines, the ticks and the labels. Labels are
 * placed so that none overlaps another. The free functions maxLabelWidth and computeScaleWidth use
 * the same tick and label arithmetic, so other views can size a scale before they build it.
 */
#include "instrumentview/scaleview.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/meterscale.h"
#include "config/meterscalemanager.h"
#include "instrumentview/colorroles.h"
#include "view/fastfont.h"
#include "view/fb.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Scheme colour roles of the scale.
const int secondLabelRole = 24;
const int tickRole = 35;
const int innerLineRole = 36;
const int highlightRole = 37;

// Every member reads m_scale without a null check, so a missing scale is replaced by the fall-back
// one here.
const MeterScale *scaleOrFallback(const MeterScale *scale)
{
    return scale ? scale : MeterScaleManager::fallbackScale();
}

// strnlen stops at labelSize, so a label array that fills every byte with no terminator still
// gives at most labelSize characters.
std::string labelText(const char *label)
{
    return std::string(label, strnlen(label, ScaleSegment::labelSize));
}

// Ticks are 12 pixels when the dimension across the scale is over 199 pixels, otherwise 8; a
// horizontal scale measures its height. For example, refHeight 200 on a horizontal scale gives 12.
int tickLength(int refWidth, int refHeight, int orientation)
{
    const int reference = orientation == 1 ? refHeight : refWidth;
    return reference > 199 ? 12 : 8;
}

// A null font counts as zero size, so the layout can still be worked out without a font.
int fontHeight(const FastFont *font)
{
    return font ? font->pixelSize() : 0;
}

int textWidth(const FastFont *font, const std::string &text)
{
    return font ? font->getTextWidth(text.c_str()) : 0;
}

// Where base line, ticks and labels lie across the scale, by orientation
// and tick mode.
struct TickLayout
{
    // The position across the scale of the main base line.
    int baseLine;
    // The step from the base line to each of the two inner lines: +1, -1, or 0 in mode 2.
    int direction;
    bool forward;
    // Forward ticks run from forwardStart toward larger coordinates. Labelled segments use the
    // long length and the others use the short one.
    int forwardStart;
    int forwardLong;
    int forwardShort;
    bool backward;
    // Backward ticks end at backwardStart and run toward smaller coordinates.
    int backwardStart;
    int backwardLong;
    int backwardShort;
    // The position across the scale where labels are drawn.
    int labelAt;
};

// Mode 0 has forward ticks only, mode 1 has backward ticks only, and mode 2 has both; any other
// mode turns every part off. For example, a vertical scale in mode 0 with t=8 and w=20 has its
// base line at column 20, long ticks over 20..27 and short ticks of 4 pixels.
TickLayout tickLayout(bool horizontal, int mode, int t, int b0, int w)
{
    // In mode 2, t has already been doubled, so each side gets about half of it.
    const int m = t / 2;
    if (horizontal) {
        switch (mode) {
        case 0:
            return {b0, 1, true, b0, t - 1, t / 2, false, 0, 0, 0, 0};
        case 1:
            return {t, -1, false, 0, 0, 0, true, t - 1, t, t / 2, t + 4};
        case 2:
            return {0, 0, true, b0 + m + 3, m - 2, (m - 1) / 2, true, m - 2, m, m / 2, m + 3};
        default:
            break;
        }
    } else {
        switch (mode) {
        case 0:
            return {w, 1, true, w, t, t / 2, false, 0, 0, 0, 0};
        case 1:
            return {t, -1, false, 0, 0, 0, true, t, t, t / 2, t};
        case 2:
            return {0, 0, true, w + m + 1, m, m / 2, true, m - 2, m, m / 2, m + 1};
        default:
            break;
        }
    }
    return {0, 0, false, 0, 0, 0, false, 0, 0, 0, 0};
}

TickLayout tickLayoutOf(const ScaleView &scale)
{
    const bool horizontal = scale.m_orientation == 1;
    const int t = tickLength(scale.m_refWidth, scale.m_refHeight, scale.m_orientation)
        * (scale.m_tickMode == 2 ? 2 : 1);
    // A horizontal scale with labels keeps the font height plus 4 pixels above the base line for
    // the label band.
    const int b0 = horizontal && scale.m_showLabels ? fontHeight(scale.m_font) + 4 : 0;
    return tickLayout(horizontal, scale.m_tickMode, t, b0, scale.m_maxLabelWidth);
}

// The label's position along the scale and at labelAt across it. boxWidth is the widest label, so
// vertical labels centre in a common box.
struct LabelRecord
{
    int x;
    int y;
    int boxWidth;
    uint16_t color;
    std::string text;
};

// Draws into one picture of the scale, logical coordinates of the scale.
class ScalePainter
{
public:
    // The surface applies the screen rotation, so drawing coordinates stay logical whatever the
    // rotation.
    ScalePainter(uint16_t *picture, BufferDims dims, bool horizontal)
        : m_surface(picture, dims, screenRotation), m_horizontal(horizontal)
    {
    }

    // A line across the scale at `at` (a column of a horizontal scale, a row
    // of a vertical one) over [from, to) the other way.
    void tick(int at, int from, int to, uint16_t color) const
    {
        // On a horizontal scale a tick is a vertical line one pixel wide; on a vertical scale it
        // is a horizontal one.
        if (m_horizontal)
            fillRect(m_surface, Rect{at, from, 1, to - from}, Rgb565(color));
        else
            fillRect(m_surface, Rect{from, at, to - from, 1}, Rgb565(color));
    }
    // A base line at `at` across the other axis over [from, to).
    void baseLine(int at, int from, int to, uint16_t color) const
    {
        if (m_horizontal)
            fillRect(m_surface, Rect{from, at, to - from, 1}, Rgb565(color));
        else
            fillRect(m_surface, Rect{at, from, 1, to - from}, Rgb565(color));
    }

private:
    Surface m_surface;
    bool m_horizontal;
};

} // namespace

// Adds the level adjustment to the label's leading integer. The parsed value and the sum are
// clamped to the int range so neither can overflow. For example, "-20" with an adjustment of 6
// gives "-14". Text without a number parses as 0 and so becomes the adjustment itself.
std::string levelAdjust(int adjust, const std::string &text)
{
    if (adjust == 0)
        return text;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    const long long sum = (long long)adjust + std::clamp(value, long(INT_MIN), long(INT_MAX));
    return std::to_string(std::clamp(sum, (long long)INT_MIN, (long long)INT_MAX));
}

// The result is at least the width of "999" and covers both label sets after adjustment, so both
// pictures share one label box width.
int maxLabelWidth(const FastFont *font, const MeterScale *scale, int adjust)
{
    int widest = textWidth(font, "999");
    for (const ScaleSegment &segment : scaleOrFallback(scale)->getSegments()) {
        for (const char *label : {segment.label, segment.secondLabel}) {
            const std::string text = labelText(label);
            if (!text.empty())
                widest = std::max(widest, textWidth(font, levelAdjust(adjust, text)));
        }
    }
    return widest;
}

// A horizontal scale is font height plus ticks plus 4 pixels thick, which matches b0 plus the
// ticks. A vertical scale is its ticks plus its widest label. For example, a vertical scale with
// refWidth 300 is 12 plus the label width.
int computeScaleWidth(int refWidth, int refHeight, const FastFont *font, const MeterScale *scale,
                      int orientation, bool doubleTicks, int adjust)
{
    const int ticks = tickLength(refWidth, refHeight, orientation) * (doubleTicks ? 2 : 1);
    if (orientation == 1)
        return fontHeight(font) + ticks + 4;
    return ticks + maxLabelWidth(font, scale, adjust);
}

// m_maxLabelWidth is computed from m_scale in the initializer list, so it relies on m_scale being
// initialized first, which C++ does in declaration order.
ScaleView::ScaleView(int x, int y, int width, int height, int refWidth, int refHeight,
                     const FastFont *font, const MeterScale *scale, int orientation, int lineMode,
                     int levelAdjustment, int tickMode, int highlightLength, bool highlightFromFullScale,
                     bool showLabels, bool shortTicks)
    : Widget(x, y, width, height, nullptr)
    , m_refWidth(refWidth)
    , m_refHeight(refHeight)
    , m_font(font)
    , m_scale(scaleOrFallback(scale))
    , m_orientation(orientation)
    , m_lineMode(lineMode)
    , m_levelAdjust(levelAdjustment)
    , m_tickMode(tickMode)
    , m_highlightLength(highlightLength)
    , m_highlightFromFullScale(highlightFromFullScale)
    , m_showLabels(showLabels)
    , m_shortTicks(shortTicks)
    , m_useSecondPicture(false)
    , m_labelBand(0)
    , m_maxLabelWidth(maxLabelWidth(font, m_scale, levelAdjustment))
    , m_firstPicture(nullptr)
    , m_secondPicture(nullptr)
{
    // The label band is the scale width minus its ticks: the widest label on a vertical scale, or
    // font height plus 4 on a horizontal one.
    if (m_showLabels)
        m_labelBand = computeScaleWidth(refWidth, refHeight, font, m_scale, orientation,
                                        tickMode == 2, levelAdjustment)
            - tickLength(refWidth, refHeight, orientation) * (tickMode == 2 ? 2 : 1);
    // Pictures are stored as the rotated screen holds them, so a portrait rotation swaps the
    // buffer's width and height. paintUpdate copies with the same pitch.
    m_pitch = isPortraitRotation(screenRotation) ? BufferDims{height, width}
                                                 : BufferDims{width, height};
    std::printf("Created ScaleView with TPitch::x=%i TPitch::y=%i\n", m_pitch.width,
                m_pitch.height);
    // Both pictures are built now. Either can be null for a bad size or when video memory is full,
    // and paintUpdate then draws nothing from it.
    m_firstPicture = createGraphics(false);
    m_secondPicture = createGraphics(true);
}

uint16_t *ScaleView::createGraphics(bool second)
{
    if (m_width < 1 || m_height < 1) {
        std::printf("wrong ScaleView dimension: width: %i, height: %i\n", m_width, m_height);
        return nullptr;
    }
    // The pixel count is multiplied in 64 bits, so a huge size is rejected instead of overflowing
    // int.
    const long long pixels = (long long)m_width * m_height;
    uint16_t *picture = pixels <= INT_MAX ? vramAllocator.allocate(int(pixels)) : nullptr;
    if (!picture) {
        std::printf("ScaleView alloc: out of VRAM memory\n");
        return nullptr;
    }
    const bool horizontal = m_orientation == 1;
    const ScalePainter painter(picture, m_pitch, horizontal);
    fillRect(Surface(picture, m_pitch, screenRotation), Rect{0, 0, m_width, m_height},
             Rgb565(ConfigManager::getSM502SchemeColor(backgroundRole)));
    const uint16_t labelColor = ConfigManager::getSM502SchemeColor(second ? secondLabelRole
                                                                           : labelRole);
    const uint16_t tickColor = ConfigManager::getSM502SchemeColor(tickRole);

    const TickLayout layout = tickLayoutOf(*this);

    // Line mode 1 draws no base line and no inner lines.
    if (m_lineMode != 1) {
        // Along the scale: a horizontal scale leaves out its last column.
        const int along = horizontal ? m_width - 1 : m_height;
        for (int k = 1; k <= 2; ++k)
            painter.baseLine(layout.baseLine + k * layout.direction, 0, along,
                             ConfigManager::getSM502SchemeColor(innerLineRole));
        if (m_highlightLength != 0) {
            // Full scale lies at the last column of a horizontal scale and
            // at the first row of a vertical one.
            const bool fromFirstPixel = horizontal != m_highlightFromFullScale;
            const int from = fromFirstPixel ? 0 : (horizontal ? m_width : m_height) - m_highlightLength;
            const int to = fromFirstPixel ? m_highlightLength : along;
            for (int k = 1; k <= 2; ++k)
                painter.baseLine(layout.baseLine + k * layout.direction, from, to,
                                 ConfigManager::getSM502SchemeColor(highlightRole));
        }
        // The base line is drawn after the inner lines, so it covers them wherever they meet.
        painter.baseLine(layout.baseLine, 0, along, tickColor);
    }

    std::vector<LabelRecord> labels;
    const std::vector<ScaleSegment> &segments = m_scale->getSegments();
    for (int i = 0; i < int(segments.size()); ++i) {
        const ScaleSegment &segment = segments[size_t(i)];
        // The position is taken as thousandths of the scale. On a vertical scale 200 high, 250
        // lands on row 150; on a horizontal scale 201 wide, 1000 lands on the last column, 200.
        const int position = m_scale->getPair(i)[1];
        const int at = horizontal ? position * (m_width - 1) / 1000
                                  : m_height - position * m_height / 1000;
        const std::string text = labelText(second ? segment.secondLabel : segment.label);
        if (!text.empty()) {
            const std::string shown = levelAdjust(m_levelAdjust, text);
            if (horizontal)
                labels.push_back({at, layout.labelAt, m_maxLabelWidth, labelColor, shown});
            else
                labels.push_back({layout.labelAt, at, m_maxLabelWidth, labelColor, shown});
        }
        // A segment with no tick flag can still have a label, but it gets no tick.
        if (!segment.tick1 && !segment.tick2 && !segment.tick3)
            continue;
        const bool longTick = !text.empty();
        if (layout.forward) {
            const int length = m_shortTicks ? 2
                : (longTick ? layout.forwardLong : layout.forwardShort);
            painter.tick(at, layout.forwardStart, layout.forwardStart + length, tickColor);
        }
        if (layout.backward) {
            // Short backward ticks on a horizontal scale start at backwardStart instead of ending
            // there.
            if (m_shortTicks && horizontal)
                painter.tick(at, layout.backwardStart, layout.backwardStart + 2, tickColor);
            else {
                const int length = m_shortTicks ? 2
                    : (longTick ? layout.backwardLong : layout.backwardShort);
                painter.tick(at, layout.backwardStart - length, layout.backwardStart, tickColor);
            }
        }
    }

    if (!m_showLabels || labels.empty() || !m_font)
        return picture;
    // First and last label first, then the inner ones in order.
    std::vector<const LabelRecord *> order{&labels.front()};
    if (labels.size() > 1)
        order.push_back(&labels.back());
    for (size_t i = 1; i + 1 < labels.size(); ++i)
        order.push_back(&labels[i]);
    const int extent = horizontal ? m_width : m_height;
    // Marks the pixels along the scale already used by a label. A label is drawn only if none of
    // its span is marked.
    std::vector<bool> taken(size_t(std::max(horizontal ? screenWidth : screenHeight, 0)), false);
    const int h = fontHeight(m_font);
    for (const LabelRecord *label : order) {
        const int w = textWidth(m_font, label->text);
        const int size = horizontal ? w : h;
        // The label is centred on its tick and kept inside the scale. For example, on a scale 200
        // wide, a label 12 wide at x=198 starts at 192, which runs past the end, so it moves to
        // 188.
        int first = std::max((horizontal ? label->x : label->y) - size / 2, 0);
        if (first + size > extent)
            first = extent - size;
        bool free = true;
        for (int k = std::max(first, 0); k < first + size && k < int(taken.size()); ++k)
            free = free && !taken[size_t(k)];
        if (!free)
            continue;
        if (horizontal)
            m_font->drawMultiLineText(first, label->y, w, h, label->color, label->text.c_str(),
                                      FastFont::AlignCenter, picture, m_pitch);
        else
            m_font->drawMultiLineText(label->x - 2, first, label->boxWidth + 4, h, label->color,
                                      label->text.c_str(), FastFont::AlignCenter, picture, m_pitch);
        for (int k = std::max(first, 0); k < first + size && k < int(taken.size()); ++k)
            taken[size_t(k)] = true;
    }
    return picture;
}

// The offset of the base line across the scale, from the same layout that createGraphics drew.
int ScaleView::baseLineOffset() const
{
    return tickLayoutOf(*this).baseLine;
}

void ScaleView::paintUpdate()
{
    const uint16_t *picture = m_useSecondPicture ? m_secondPicture : m_firstPicture;
    if (picture && drawBuffer)
        copyOffscreen(drawBuffer, framebufferDims, m_x0, m_y0, m_width, m_height, picture, m_pitch,
                      0, 0);
    // The unit is drawn over the copied picture on every paint, but only when units are enabled
    // and the ticks are not short. It goes to the right of a horizontal scale and above a vertical
    // one.
    if (m_shortTicks || !globalConfig.UnitsEnabled.value || !fastFont10 || !drawBuffer)
        return;
    const QByteArray unit = m_scale->getUnit().toLatin1();
    const uint16_t color = ConfigManager::getSM502SchemeColor(labelRole);
    if (m_orientation == 1)
        fastFont10->drawTextInBox(m_x0 + m_width + 2, m_tickMode != 0 ? m_y0 + 15 : m_y0, 30, 10,
                                  color, unit.constData(), FastFont::AlignCenter, drawBuffer,
                                  framebufferDims);
    else
        fastFont10->drawTextInBox(m_x0 - 4, m_y0 - 15, m_width + 4, 10, color, unit.constData(),
                                  FastFont::AlignCenter, drawBuffer, framebufferDims);
}
