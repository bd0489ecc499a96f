/*
 * Feeds a ChannelBarView its label and first number from the gain-reduction instrument, with the
 * strip's channel index serving as the instrument's bar index.
 */
#include "instrumentview/gainreductionchannelbarview.h"

#include "instrument/gainreductioninstrument.h"

#include <cstdio>

GainReductionChannelBarView::GainReductionChannelBarView(
    int x, int y, int width, int height, int channelIndex,
    std::shared_ptr<BarInstrumentDimension> dimension, GainReductionInstrument *instrument)
    : ChannelBarView(x, y, width, height, channelIndex, std::move(dimension), false),
      m_instrument(instrument)
{
}

void GainReductionChannelBarView::init(int mark1, int mark2)
{
    ChannelBarView::init(m_instrument->BarOrientation.getValue(), mark1, mark2, 0);
}

QString GainReductionChannelBarView::getChannelLabel()
{
    return m_instrument->getBarLabel(m_channelIndex);
}

std::string GainReductionChannelBarView::getFirstNumLabel()
{
    // The number stays empty until the console delivers this meter, and -6.04 then shows as -6.0.
    if (!m_instrument->isMeterChanged(m_channelIndex))
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(m_instrument->getMeterReduction(m_channelIndex)));
    return text;
}
