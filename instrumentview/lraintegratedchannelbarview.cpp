/*
 * Supplies the integrated-loudness strip of the range view. Its label is read once from the bar
 * configuration at construction. Its reading is the instrument's display value for its own channel
 * index. It shows no lamp, since isOver and isOverHold always return false.
 */
#include "instrumentview/lraintegratedchannelbarview.h"

#include "instrument/itubarconfig.h"
#include "instrument/loudnessinstrument.h"

LraIntegratedChannelBarView::LraIntegratedChannelBarView(int x, int y, int width, int height, int index,
                                                         std::shared_ptr<BarInstrumentDimension> dimension,
                                                         LoudnessInstrument *instrument)
    : ChannelBarView(x, y, width, height, index, std::move(dimension), false),
      m_instrument(instrument),
      m_label(instrument ? instrument->getBarConfig()->getChannelLabel(index) : QString())
{
}

QString LraIntegratedChannelBarView::getChannelLabel()
{
    return m_label;
}

std::string LraIntegratedChannelBarView::getFirstNumLabel()
{
    return std::string();
}

std::string LraIntegratedChannelBarView::getSecondNumLabel()
{
    // m_channelIndex is the index given at construction; the range view passes the integrated
    // output, so this shows the integrated number.
    return m_instrument ? std::string(m_instrument->getNumDisplayValue(m_channelIndex)) : std::string();
}

bool LraIntegratedChannelBarView::isOver()
{
    return false;
}

bool LraIntegratedChannelBarView::isOverHold()
{
    return false;
}

void LraIntegratedChannelBarView::init(int position)
{
    ChannelBarView::init(m_instrument ? m_instrument->BarOrientation.getValue() : 0, position, position, 0);
}
