/*
 * Repaints one gain-reduction bar whole on every dynamic pass. If the console has delivered this
 * bar's meter, it fills two spans measured from the scale's 0 dB position. Otherwise it writes "no
 * data" down the bar, one character per line. The static foreground adds dotted ticks at the
 * scale's segments, across a horizontal bar or along a vertical one.
 */
#include "instrumentview/gainreductionbarview.h"

#include "config/configmanager.h"
#include "config/meterscale.h"
#include "instrument/gainreductioninstrument.h"
#include "view/fastfont.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"

#include <algorithm>

namespace {

const uint16_t tickColor = 0x8410;
const uint32_t tickPattern = 0x55555555;
const uint16_t noDataColor = 0xF800;
const char noData[] = "no data";

} // namespace

GainReductionBarView::GainReductionBarView(int x, int y, int width, int height,
                                           int operationStart, int overStart, int barIndex,
                                           GainReductionInstrument *instrument)
    : BarView(x, y, width, height, operationStart, overStart, barIndex),
      m_barIndex(barIndex),
      m_instrument(instrument)
{
}

void GainReductionBarView::init()
{
    initBars(m_instrument->BarOrientation.getValue(), 0, &m_defaults, m_instrument->getScale(),
             false);
}

GainReductionBarView::Span GainReductionBarView::spanTo(float db) const
{
    const MeterScale *scale = m_instrument->getScale();
    const int h = m_height;
    const int a = std::clamp(scale->dbToPosition(0.0f, h), 0, std::max(h - 1, 0));
    const int b = std::clamp(scale->dbToPosition(db, h), 0, std::max(h - 1, 0));
    // Both ends are clamped into the bar's rows, and a position before the 0 dB mark gives length
    // 0. With a 0 dB row of 10 and a reduction at row 40, the span is {10, 30}.
    return {a, std::max(b - a, 0)};
}

void GainReductionBarView::paintDynamic()
{
    fillRect(m_x0, m_y0, m_width, m_height, ConfigManager::getSM502InstrumentColor(1));
    if (!m_instrument->isMeterChanged(m_barIndex)) {
        paintNoData();
        return;
    }
    const float reduction = m_instrument->getMeterReduction(m_barIndex);
    const float marker = m_instrument->Marker.value;
    const Span over = spanTo(reduction);
    fillRect(m_x0, m_y0 + over.start, m_width, over.length,
             ConfigManager::getSM502InstrumentColor(m_instrument->OverMarkerColorIndex.value));
    // This fill overwrites the first from 0 dB on. When max picks the reduction, the below colour
    // covers the whole span; otherwise the over colour remains only past the marker.
    const Span below = spanTo(std::max(marker, reduction));
    fillRect(m_x0, m_y0 + below.start, m_width, below.length,
             ConfigManager::getSM502InstrumentColor(m_instrument->BelowMarkerColorIndex.value));
}

void GainReductionBarView::paintNoData()
{
    const FastFont *font = fastFont14;
    if (!font || !drawBuffer)
        return;
    const int lineHeight = font->pixelSize();
    const int count = int(sizeof noData) - 1;
    // The seven characters, space included, form a column centred vertically, each character
    // centred on the bar's middle.
    int y = m_y0 + (m_height - count * lineHeight) / 2;
    for (int i = 0; i < count; ++i, y += lineHeight) {
        const int code = static_cast<unsigned char>(noData[i]);
        font->drawChar(m_x0 + m_width / 2 - font->getCharWidth(code) / 2, y, noDataColor, code,
                       drawBuffer, framebufferDims);
    }
}

void GainReductionBarView::paintStaticForeground()
{
    const int x = m_x0, y = m_y0, w = m_width, h = m_height;
    for (const ScaleSegment &segment : m_instrument->getScale()->getSegments()) {
        const int p = int(segment.position);
        const bool full = segment.tick1 != 0;
        const bool part = segment.tick2 != 0 || segment.tick3 != 0;
        if (m_orientation == 1) {
            // Positions are thousandths of the bar: from the left edge here, and up from the
            // bottom below, so 500 on a 200-row bar lands 100 rows up.
            const int c = x + p * (w - 1) / 1000;
            if (full)
                drawPatternVLine(c, y + 1, y + h - 1, tickColor, tickPattern);
            if (part)
                drawPatternVLine(c, y + h / 3, y + 2 * (h / 3), tickColor, tickPattern);
        } else {
            const int r = y + h - p * h / 1000;
            // Ticks at or past the clipping line are skipped.
            if (r >= getClippingLine())
                continue;
            if (full)
                drawPatternHLine(x + 1, r, x + w - 1, tickColor, tickPattern);
            if (part)
                drawPatternHLine(x + w / 3, r, x + 2 * (w / 3), tickColor, tickPattern);
        }
    }
}
