/*
 * Drives a bar-shaped level control that draws only a marker. paintDynamic clears the whole bar
 * and draws a band, with a thin background line in its middle, at markerPosition. markerPosition
 * maps the instrument's level through its meter scale onto the bar's length. mouseSlide turns a
 * touched point into a per mille value and then into decibels for setLevel. The static paints draw
 * nothing, and no processor data is read.
 */
#include "instrumentview/monitoringbarview.h"

#include "config/configmanager.h"
#include "config/meterscale.h"
#include "instrument/monitoringinstrument.h"
#include "instrumentview/scaleposition.h"
#include "view/sm502instructionemulation.h"

namespace {

// Indexes into the instrument palette, passed to getSM502InstrumentColor.
const int backgroundColor = 1; // instrument palette entries
const int markerColor = 7;
// The 10-pixel band minus its 2-pixel centre line leaves 4 pixels of marker colour on each side.
const int markerBand = 10;
const int markerLine = 2;

} // namespace

MonitoringBarView::MonitoringBarView(int x, int y, int width, int height, MonitoringInstrument *instrument)
    : BarView(x, y, width, height, 0, 0, 0),
      m_instrument(instrument)
{
}

void MonitoringBarView::paintStaticBackground()
{
}

void MonitoringBarView::paintStaticForeground()
{
}

bool MonitoringBarView::isHorizontalBar() const
{
    return m_instrument && m_instrument->BarOrientation.getValue() == BarOrientationHorizontal;
}

int MonitoringBarView::markerPosition() const
{
    // Without an instrument the marker sits at barLength().
    if (!m_instrument)
        return barLength();
    // The length is the width for a horizontal bar and the height otherwise.
    return scalePosition(m_instrument->m_meterScale, m_instrument->m_level,
                         isHorizontalBar() ? m_width : m_height);
}

// A band across the bar with a line of the background in its middle.
void MonitoringBarView::paintDynamic()
{
    const uint16_t background = ConfigManager::getSM502InstrumentColor(backgroundColor);
    const uint16_t marker = ConfigManager::getSM502InstrumentColor(markerColor);
    fillRect(m_x0, m_y0, m_width, m_height, background);
    const int c = markerPosition();
    if (isHorizontalBar()) {
        // Horizontally the position counts back from the right end: width 200 and c 50 give
        // x0+150.
        const int x = m_x0 + m_width - c;
        fillRect(x - markerBand / 2, m_y0, markerBand, m_height, marker);
        fillRect(x - markerLine / 2, m_y0, markerLine, m_height, background);
    } else {
        // Vertically the position counts down from the top edge.
        const int y = m_y0 + c;
        fillRect(m_x0, y - markerBand / 2, m_width, markerBand, marker);
        fillRect(m_x0, y - markerLine / 2, m_width, markerLine, background);
    }
}

int MonitoringBarView::perMilleAt(int x, int y) const
{
    // Horizontal values count from the left edge and vertical ones from the bottom. For a height
    // of 200, a point at y0+150 gives (200-150)*1000/200 = 250. A zero size gives 0.
    if (isHorizontalBar())
        return m_width > 0 ? (x - m_x0) * 1000 / m_width : 0;
    return m_height > 0 ? (m_y0 + m_height - y) * 1000 / m_height : 0;
}

bool MonitoringBarView::mouseSlide(int x, int y)
{
    // Returning false for points outside lets the caller treat the slide as not handled.
    if (!m_instrument || !isInside(x, y))
        return false;
    const MeterScale *scale = m_instrument->m_meterScale;
    if (!scale)
        return false;
    m_instrument->setLevel(scale->positionToDb(perMilleAt(x, y)), true);
    return true;
}

int MonitoringBarView::getDspData()
{
    return 0;
}

int MonitoringBarView::getDspDataNum()
{
    return 0;
}
