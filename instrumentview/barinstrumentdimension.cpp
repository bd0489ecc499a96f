/*
 * Computes the geometry of a block of level bars from the block rectangle, orientation, design,
 * scales, channel labels and read-out type. The constructor runs calculate() once, which fixes bar
 * width, gap, centring offset, label and read-out room and level length; every getter derives its
 * rectangle from these. Per-bar rectangles also read a placement cursor: startPlacement() sets it
 * at the first bar and nextBarPlacement() moves it to the next, so callers position it before
 * asking for each bar's rectangles.
 */
#include "instrumentview/barinstrumentdimension.h"

#include "instrumentview/scaleview.h"
#include "view/fastfont.h"
#include "view/linuxfbdev.h"

#include <algorithm>

namespace {

// Design value compared with m_barDesign; that design always asks for a bar classicBarWidth pixels
// wide.
const int barDesignClassic = 1;
const int classicBarWidth = 25;
const int minimumBarWidth = 18;
const int minimumLabelWidth = 22;
const int margin = 5;
// Shortest level length, in pixels, that isLargeEnough accepts.
const int minimumLevelLength = 60;

} // namespace

BarInstrumentDimensionFactory barInstrumentDimensions;

std::shared_ptr<BarBlockGeometry>
BarInstrumentDimensionFactory::createBarBlock(const BarBlockLayout &layout)
{
    // Fields are passed in constructor order: classicPair becomes scaleBetweenBars and
    // labelFontLimit the font-size limit.
    return std::make_shared<BarInstrumentDimension>(
        layout.x, layout.y, layout.width, layout.height, layout.orientation, layout.design,
        layout.classicPair, layout.barCount, layout.firstScale, layout.firstScaleLabelOffset,
        layout.secondScale, layout.secondScaleLabelOffset, layout.channelLabels,
        layout.numericType, layout.spotCorrelator, layout.labelFontLimit, layout.maxBarWidth);
}

int BarInstrumentDimensionFactory::getTwoBlocksDistance() const
{
    return BarInstrumentDimension::getTwoBlocksDistance();
}

BarInstrumentDimension::BarInstrumentDimension(
    int x0, int y0, int width, int height, int orientation, int barDesign, bool scaleBetweenBars,
    int barCount, const MeterScale *firstScale, int firstScaleLabelOffset,
    const MeterScale *secondScale, int secondScaleLabelOffset, const QStringList &channelLabels,
    int numericType, bool spotCorrelatorGap, int fontSizeLimit, int maxBarWidth)
    : m_x0(x0)
    , m_y0(y0)
    , m_width(width)
    , m_height(height)
    , m_font(nullptr)
    , m_orientation(orientation)
    , m_barDesign(barDesign)
    , m_scaleBetweenBars(scaleBetweenBars)
    , m_barCount(barCount)
    , m_firstScale(firstScale)
    , m_firstScaleLabelOffset(firstScaleLabelOffset)
    , m_secondScale(secondScale)
    , m_secondScaleLabelOffset(secondScaleLabelOffset)
    , m_channelLabels(channelLabels)
    , m_numericType(numericType)
    , m_spotCorrelatorGap(spotCorrelatorGap)
    , m_fontSizeLimit(fontSizeLimit)
    , m_maxBarWidth(maxBarWidth)
{
    // With no bars nothing is computed: every derived size stays 0 and the font stays null, so
    // getLabelFontPixelSize gives 0.
    if (m_barCount == 0)
        return;
    m_font = fastFont10;
    calculate();
}

void BarInstrumentDimension::calculate()
{
    const int z = stackingSize();
    const int l = levelSize();
    const int n = m_barCount;
    if (m_firstScale)
        m_firstScaleWidth = computeScaleWidth(m_width, m_height, m_font, m_firstScale,
                                              m_orientation, m_scaleBetweenBars,
                                              m_firstScaleLabelOffset);
    if (m_secondScale)
        m_secondScaleWidth = computeScaleWidth(m_width, m_height, m_font, m_secondScale,
                                               m_orientation, m_scaleBetweenBars,
                                               m_secondScaleLabelOffset);
    // The gap between bars is a fiftieth of the stacking size, at most 2 mm and at least 1 pixel;
    // a spot correlator gap replaces it with the correlator's size.
    m_blockDistance = std::max(std::min(z / 50, mmToPixels(2)), 1);
    if (m_spotCorrelatorGap)
        m_blockDistance = getSpotCorrelatorSize();
    // The room left after scales and gaps is shared evenly: stacking 400, no scales, 2 bars and
    // gap 8 give (400 - 8) / 2 = 196.
    m_barWidth = (z - m_firstScaleWidth - m_secondScaleWidth - (n - 1) * m_blockDistance) / n;
    // A bar no thicker than 0.3 of its length (a length of 0 leaves only
    // bars of no thickness).
    const bool tooThick = l != 0 ? float(m_barWidth) / float(l) > 0.3f : m_barWidth > 0;
    // With a level length of 300, 196 / 300 exceeds 0.3, so the width drops to 90.
    if (tooThick)
        m_barWidth = int(double(l) * 0.3);
    // The classic design then takes its fixed width and others are raised to the minimum; the
    // maximum bar width is applied last, so it can go below both.
    if (m_barDesign == barDesignClassic)
        m_barWidth = classicBarWidth;
    else if (m_barWidth < minimumBarWidth)
        m_barWidth = minimumBarWidth;
    m_barWidth = std::min(m_barWidth, m_maxBarWidth);
    // The leftover stacking room is halved to centre the bars, plus one: (400 - 180 - 8) / 2 + 1 =
    // 107 in the example. A negative result means the bars do not fit, and isLargeEnough fails.
    m_barStartOffset = (z - m_firstScaleWidth - m_secondScaleWidth - n * m_barWidth
                        - (n - 1) * m_blockDistance) / 2 + 1;

    const int fontSize = m_font ? m_font->pixelSize() : 0;
    // Horizontal bars put the read-out before the bar and the label after it along the level axis,
    // so both take width: the read-out that of a sample value, the label that of the widest first
    // four characters of any channel label, at least "M" and minimumLabelWidth.
    if (isHorizontal()) {
        m_numericSize = m_numericType != 0 && m_font ? m_font->getTextWidth("-222.2") : 0;
        m_labelSize = m_font ? m_font->getTextWidth("M") : 0;
        for (const QString &label : m_channelLabels) {
            const QByteArray text = label.left(4).toLatin1();
            if (m_font)
                m_labelSize = std::max(m_labelSize, m_font->getTextWidth(text.constData()));
        }
        m_labelSize = std::max(m_labelSize, minimumLabelWidth);
    } else {
        // Vertical bars stack label and read-out above the bar, each one font line plus 2 pixels.
        m_labelSize = fontSize + 2;
        m_numericSize = m_numericType != 0 ? fontSize + 2 : 0;
    }
    // In either orientation this removes the label and read-out room from the level size.
    m_levelLength = l - getBarHeaderHeight() - (isHorizontal() ? m_numericSize : 0);
    // Side bars are a seventh of the bar width, at least 2 pixels: 90 gives 12.
    m_sideBarWidth = std::max(m_barWidth / 7, 2);
}

bool BarInstrumentDimension::isLargeEnough() const
{
    // A block qualifies when the bars fit across (offset not negative) and at least 60 pixels of
    // level remain.
    return m_barStartOffset >= 0 && m_levelLength >= minimumLevelLength;
}

int BarInstrumentDimension::getLabelFontPixelSize() const
{
    return m_font ? std::min(m_font->pixelSize(), m_fontSizeLimit) : 0;
}

int BarInstrumentDimension::getBarStartOffset() const
{
    // A scale between the bars does not come before them; otherwise the bars start after the first
    // scale.
    return m_scaleBetweenBars ? m_barStartOffset : m_barStartOffset + m_firstScaleWidth;
}

int BarInstrumentDimension::getBarEndOffset() const
{
    // The end covers bars and gaps only; scale widths between bars are not counted.
    return getBarStartOffset() + m_barCount * m_barWidth + (m_barCount - 1) * m_blockDistance;
}

int BarInstrumentDimension::getBarHeaderHeight() const
{
    return isHorizontal() ? m_labelSize : m_labelSize + m_numericSize;
}

int BarInstrumentDimension::getBarLevelHeight() const
{
    // The level span inside the margin at both ends.
    return m_levelLength - 2 * margin;
}

int BarInstrumentDimension::getTwoBlocksDistance()
{
    return mmToPixels(5);
}

int BarInstrumentDimension::getSpotCorrelatorSize() const
{
    // A sixth of the stacking size, kept within 2..14 pixels: stacking 60 gives 10.
    return std::clamp((isHorizontal() ? m_height : m_width) / 6, 2, 14);
}

void BarInstrumentDimension::startPlacement()
{
    // Only the stacking-axis cursor is set; the vertical cursor starts one pixel before the
    // offset.
    if (isHorizontal())
        m_placementY = m_y0 + getBarStartOffset();
    else
        m_placementX = m_x0 - 1 + getBarStartOffset();
}

void BarInstrumentDimension::nextBarPlacement()
{
    // Each step passes a bar and a gap, plus the first scale's width when scales sit between bars.
    const int step = m_barWidth + m_blockDistance + (m_scaleBetweenBars ? m_firstScaleWidth : 0);
    if (isHorizontal())
        m_placementY += step;
    else
        m_placementX += step;
}

int BarInstrumentDimension::getPlacementChannelBarX0() const
{
    // The channel bar is the current bar's whole slot over the block's full level extent.
    return isHorizontal() ? m_x0 : m_placementX;
}

int BarInstrumentDimension::getPlacementChannelBarY0() const
{
    return isHorizontal() ? m_placementY : m_y0;
}

int BarInstrumentDimension::getPlacementChannelBarW() const
{
    return isHorizontal() ? m_width : m_barWidth;
}

int BarInstrumentDimension::getPlacementChannelBarH() const
{
    return isHorizontal() ? m_barWidth : m_height;
}

int BarInstrumentDimension::getPlacementBarX0() const
{
    // The bar lies a margin inside its slot, after the read-out on a horizontal level axis, below
    // the header on a vertical one.
    return isHorizontal() ? m_x0 + m_numericSize + margin : getPlacementChannelBarX0() + margin;
}

int BarInstrumentDimension::getPlacementBarY0() const
{
    return isHorizontal() ? getPlacementChannelBarY0() + margin
                          : m_y0 + margin + getBarHeaderHeight();
}

int BarInstrumentDimension::getPlacementBarW() const
{
    // A horizontal bar's length leaves out both margins, the read-out and the label; a vertical
    // bar's thickness is its slot less two margins.
    return isHorizontal() ? m_width - 2 * margin - m_numericSize - getBarHeaderHeight()
                          : getPlacementChannelBarW() - 2 * margin;
}

int BarInstrumentDimension::getPlacementBarH() const
{
    return isHorizontal() ? getPlacementChannelBarH() - 2 * margin
                          : getPlacementChannelBarH() - 2 * margin - getBarHeaderHeight();
}

int BarInstrumentDimension::getPlacementFirstDualBarW() const
{
    // Dual bars split the bar into two equal halves across the stacking axis; an odd size loses
    // its last pixel: 41 gives halves of 20 at 0 and 20.
    return isHorizontal() ? getPlacementBarW() : getPlacementBarW() / 2;
}

int BarInstrumentDimension::getPlacementFirstDualBarH() const
{
    return isHorizontal() ? getPlacementBarH() / 2 : getPlacementBarH();
}

int BarInstrumentDimension::getPlacementSecondDualBarX0() const
{
    return isHorizontal() ? getPlacementBarX0() : getPlacementBarX0() + getPlacementBarW() / 2;
}

int BarInstrumentDimension::getPlacementSecondDualBarY0() const
{
    return isHorizontal() ? getPlacementBarY0() + getPlacementBarH() / 2 : getPlacementBarY0();
}

int BarInstrumentDimension::getPlacementFirstSideBarW() const
{
    // Side bars are strips of m_sideBarWidth at both edges of the bar across the stacking axis;
    // the 2x bar fills the space between them.
    return isHorizontal() ? getPlacementBarW() : m_sideBarWidth;
}

int BarInstrumentDimension::getPlacementFirstSideBarH() const
{
    return isHorizontal() ? m_sideBarWidth : getPlacementBarH();
}

int BarInstrumentDimension::getPlacement2xBarX0() const
{
    // Equal to the bar's start plus one side-bar width, since the bar starts at m_placementX plus
    // margin.
    return isHorizontal() ? getPlacementBarX0() : m_placementX + m_sideBarWidth + margin;
}

int BarInstrumentDimension::getPlacement2xBarY0() const
{
    return isHorizontal() ? m_placementY + m_sideBarWidth + margin : getPlacementBarY0();
}

int BarInstrumentDimension::getPlacement2xBarW() const
{
    return isHorizontal() ? getPlacementBarW() : getPlacementBarW() - 2 * m_sideBarWidth;
}

int BarInstrumentDimension::getPlacement2xBarH() const
{
    return isHorizontal() ? getPlacementBarH() - 2 * m_sideBarWidth : getPlacementBarH();
}

int BarInstrumentDimension::getPlacementSecondSideBarX0() const
{
    const int s = m_sideBarWidth;
    // This is the bar's far edge less one side-bar width, so the second side bar ends where the
    // bar ends.
    return isHorizontal() ? getPlacementBarX0() : getPlacementBarX0() + s + (getPlacementBarW() - 2 * s);
}

int BarInstrumentDimension::getPlacementSecondSideBarY0() const
{
    const int s = m_sideBarWidth;
    return isHorizontal() ? getPlacementBarY0() + s + (getPlacementBarH() - 2 * s) : getPlacementBarY0();
}

int BarInstrumentDimension::getPlacementFirstScaleX0() const
{
    if (isHorizontal())
        return m_x0 + m_numericSize + margin;
    // This takes the raw centring offset: without a scale between bars, that is the room before
    // the first bar; with one, just past the first bar.
    return m_x0 + m_barStartOffset + (m_scaleBetweenBars ? m_barWidth : 0);
}

int BarInstrumentDimension::getPlacementFirstScaleY0() const
{
    if (isHorizontal())
        return m_y0 + m_barStartOffset + (m_scaleBetweenBars ? m_barWidth : 0);
    return m_y0 + margin + getBarHeaderHeight();
}

int BarInstrumentDimension::getPlacementFirstScaleW() const
{
    // The scale runs along the level span inside the margins, like getBarLevelHeight.
    return isHorizontal() ? m_levelLength - 2 * margin : m_firstScaleWidth;
}

int BarInstrumentDimension::getPlacementFirstScaleH() const
{
    return isHorizontal() ? m_firstScaleWidth : m_levelLength - 2 * margin;
}

int BarInstrumentDimension::getPlacementSecondScaleX0() const
{
    // The second scale lies one gap before the current bar, so its place follows the cursor.
    return isHorizontal() ? m_x0 + m_numericSize + margin : m_placementX - 1 - m_blockDistance;
}

int BarInstrumentDimension::getPlacementSecondScaleY0() const
{
    return isHorizontal() ? m_placementY - m_blockDistance : m_y0 + margin + getBarHeaderHeight();
}

int BarInstrumentDimension::getPlacementSecondScaleW() const
{
    return isHorizontal() ? m_levelLength - 2 * margin : m_secondScaleWidth;
}

int BarInstrumentDimension::getPlacementSecondScaleH() const
{
    return isHorizontal() ? m_secondScaleWidth : m_levelLength - 2 * margin;
}

int BarInstrumentDimension::getPlacementSpotCorrelatorX0() const
{
    if (isHorizontal())
        return m_x0 + m_numericSize + margin;
    // The correlator starts just past the first bar, in the gap that getSpotCorrelatorSize sized.
    return m_x0 + getBarStartOffset() + m_barWidth - 1;
}

int BarInstrumentDimension::getPlacementSpotCorrelatorY0() const
{
    if (isHorizontal())
        return m_y0 + getBarStartOffset() + m_barWidth;
    // Its top lies getSpotCorrelatorSize - 4 pixels above the header height plus the bar height.
    return m_y0 + getBarHeaderHeight() + getPlacementBarH() - getSpotCorrelatorSize() + 4;
}
