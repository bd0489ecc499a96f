/*
 * Feeds one loudness-sum bar from its instrument. Value and count for output m_index come straight
 * from the instrument. init() must run once after construction to set up the bar pictures and peak
 * hold from that bar's attribute and from the scale named by the loudness type.
 */
#include "instrumentview/loudnesssumbarview.h"

#include "config/loudnesstype/loudnesstype.h"
#include "instrument/itubarconfig.h"
#include "instrument/loudnesssuminstrument.h"
#include "instrument/meterscalelookup.h"

LoudnessSumBarView::LoudnessSumBarView(int x, int y, int width, int height, int toleranceStart,
                                       int toleranceEnd, int index, LoudnessSumInstrument *instrument)
    : BarView(x, y, width, height, toleranceStart, toleranceEnd, index),
      m_index(index),
      m_instrument(instrument)
{
}

int LoudnessSumBarView::getDspData()
{
    // Without an instrument the bar reads 0, so a detached bar shows nothing.
    return m_instrument ? m_instrument->getDspData(m_index) : 0;
}

int LoudnessSumBarView::getDspDataNum()
{
    return m_instrument ? m_instrument->getDspDataNum(m_index) : 0;
}

void LoudnessSumBarView::init()
{
    const LoudnessType *type = m_instrument ? m_instrument->loudnessType() : nullptr;
    if (!type)
        return;
    const ItuBarConfig *config = m_instrument->getBarConfig();
    // m_index selects the attribute. An index past the list yields none, and the bar is left
    // without pictures and without peak hold.
    const ::BarAttribute *attribute = config->barAttributeAt(m_index);
    if (!attribute)
        return;
    initBars(m_instrument->BarOrientation.getValue(), BarDesignSolid, attribute,
             findMeterScale(type->ScaleName.getValue()), false);
    initPeakhold(config->PeakholdFallbackTime.getValue(), false);
}
