/*
 * Paints the loudness-range bar directly each frame rather than from bar pictures, so the static
 * and fast paint hooks and the DSP readings are empty. paintDynamic clears the bar, picks three
 * zone colours and draws nested spans through paintSpan. paintSpan maps LU to pixels on the
 * instrument's scale and hands the rectangle to fillDesignRect, which draws it solid or segmented.
 * scaleRgb565 brightens one blend colour for the upper zones.
 */
#include "instrumentview/lrabarview.h"

#include "config/configmanager.h"
#include "config/meterscale.h"
#include "instrument/lrainstrument.h"
#include "view/sm502instructionemulation.h"

#include <algorithm>
#include <cmath>

namespace {

const int backgroundIndex = 1;
const int segmentPitch = 5;
const int segmentLength = 4;

uint16_t paletteColor(int index)
{
    return ConfigManager::getSM502InstrumentColor(index);
}

int scaledComponent(int component, float factor)
{
    return std::min(int(float(component) * factor), 255);
}

} // namespace

uint16_t scaleRgb565(uint16_t color, float factor)
{
    // Each component is widened to 8 bits, scaled and packed back to 5-6-5: 0x8410 gives 128 per
    // component, times 1.2 gives 153 each, packed as 0x9CD3; a product above 255 saturates, so 248
    // times 1.4 stays 255.
    const int r = scaledComponent((color >> 11) << 3, factor);
    const int g = scaledComponent((color >> 3) & 0xFC, factor);
    const int b = scaledComponent((color << 3) & 0xF8, factor);
    return uint16_t(((r << 8) & 0xF800) | ((g << 3) & 0x7E0) | ((b & 0xFF) >> 3));
}

LraBarView::LraBarView(int x, int y, int width, int height, LraInstrument *instrument)
    : BarView(x, y, width, height, 0, 0, 0),
      m_instrument(instrument)
{
}

bool LraBarView::isHorizontal() const
{
    return m_instrument && m_instrument->BarOrientation.getValue() == BarOrientationHorizontal;
}

void LraBarView::paintStaticBackground() {}

void LraBarView::paintStaticForeground() {}

void LraBarView::paintFast() {}

int LraBarView::getDspData()
{
    return 0;
}

int LraBarView::getDspDataNum()
{
    return 0;
}

void LraBarView::paintDynamic()
{
    // The whole bar is cleared first since the static hooks draw nothing and each frame's spans
    // may be shorter than the last.
    fillRect(m_x0, m_y0, m_width, m_height, paletteColor(backgroundIndex));
    if (!m_instrument)
        return;
    const LraInstrument &lra = *m_instrument;
    uint16_t low = paletteColor(lra.CenterRangeColorIndex.value);
    uint16_t comfort = paletteColor(lra.ComfortZoneColorIndex.value);
    uint16_t high = paletteColor(lra.WarningRangeColorIndex.value);
    const uint16_t blend = paletteColor(lra.BlendColorIndex.value);
    const float lowLimit = lra.CenterRange.value;
    const float comfortLimit = lra.ComfortZone.value;
    const float centre = lra.isMagicEyeRelative() ? lra.getIntegratedDb() : 0.0f;
    const float range = lra.getLra();
    // Blend derives all three zones from one colour, brightened 1.2 and 1.4 times for comfort and
    // high. Swap draws one span and skips the nesting.
    switch (lra.ColorAssignment.getValue()) {
    case LraColorAssignmentBlend:
        low = blend;
        comfort = scaleRgb565(blend, 1.2f);
        high = scaleRgb565(blend, 1.4f);
        break;
    case LraColorAssignmentSwap:
        // One span in the colour of the zone the whole range reaches.
        paintSpan(centre, range, range > comfortLimit ? high : range > lowLimit ? comfort : low);
        return;
    default:
        break;
    }
    // Nested spans, the widest first; a range equal to a limit belongs to
    // the lower zone.
    if (range > comfortLimit)
        paintSpan(centre, range, high);
    if (range > lowLimit) {
        paintSpan(centre, std::min(comfortLimit, range), comfort);
        paintSpan(centre, lowLimit, low);
    } else {
        paintSpan(centre, range, low);
    }
}

void LraBarView::paintSpan(float centre, float width, uint16_t color)
{
    const MeterScale *scale = m_instrument ? m_instrument->meterScale() : nullptr;
    if (!scale)
        return;
    float lower = 0.0f;
    float upper = 0.0f;
    // The bar mode spans from 0 LU up to width and ignores centre; the magic-eye modes split width
    // evenly around centre; any other mode draws nothing.
    switch (m_instrument->Mode.getValue()) {
    case LraModeBar:
        upper = width;
        break;
    case LraModeMagicEyeAbsolute:
    case LraModeMagicEyeRelative:
    case LraModeMagicEyeRelativeNumeric:
        lower = centre - width * 0.5f;
        upper = centre + width * 0.5f;
        break;
    default:
        return;
    }
    // A centre not measured yet (NaN) draws no span, as minus infinity,
    // which puts both ends at the lower end, does not.
    if (std::isnan(lower) || std::isnan(upper))
        return;
    const bool horizontal = isHorizontal();
    const int length = horizontal ? m_width : m_height;
    // Positions are distances from the scale's upper end, so hi, from the upper level, is the
    // smaller; negative results clamp to 0, and vertically both ends stop three pixels before the
    // bottom.
    int hi = std::max(scale->dbToPosition(upper, length), 0);
    int lo = std::max(scale->dbToPosition(lower, length), 0);
    if (!horizontal) {
        const int top = std::min(hi, m_height - 3);
        const int bottom = std::min(lo, m_height - 3);
        fillDesignRect(m_x0, m_y0 + top, m_width, std::max(bottom - top, 0), color);
        return;
    }
    hi = std::min(hi, m_width - 1);
    lo = std::min(lo, m_width - 1);
    // Horizontally the upper end lies at the right: width 100, hi 20 and lo 50 give n 30 and a
    // rectangle from m_x0+50 to m_x0+80.
    const int n = std::max(lo - hi, 0);
    fillDesignRect(m_x0 + m_width - hi - n, m_y0, n, m_height, color);
}

void LraBarView::fillDesignRect(int x, int y, int width, int height, uint16_t color)
{
    if (!m_instrument || m_instrument->BarDesign.getValue() != BarDesignSegment) {
        fillRect(x, y, width, height, color);
        return;
    }
    if (isHorizontal()) {
        // Each segment start is x+5j rounded up to a multiple of 5, so segments sit on the screen
        // grid whatever x is: x 12 and width 10 give two 4-pixel segments at 15 and 20.
        for (int j = 0; j < (width + segmentPitch - 1) / segmentPitch; ++j)
            fillRect((x + segmentPitch - 1 + segmentPitch * j) / segmentPitch * segmentPitch, y,
                     segmentLength, height, color);
    } else {
        for (int j = 0; j < (height + segmentPitch - 1) / segmentPitch; ++j)
            fillRect(x, (y + segmentPitch - 1 + segmentPitch * j) / segmentPitch * segmentPitch,
                     width, segmentLength, color);
    }
}
