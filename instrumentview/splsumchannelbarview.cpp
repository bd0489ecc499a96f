/*
 * Strip around the SPL sum's bar. The label is read once, at construction. The first number comes
 * from the instrument while its numeric display is on; there is never a second number, and the
 * strip never reports over or over-hold.
 */
#include "instrumentview/splsumchannelbarview.h"

#include "instrument/splsumbarconfig.h"
#include "instrument/splsuminstrument.h"

namespace {

QString labelOf(const SplSumInstrument *instrument, int index)
{
    // The label is copied here, so later edits to the channel labels do not reach an existing
    // strip.
    return instrument ? instrument->getBarConfig()->getChannelLabels().value(index) : QString();
}

} // namespace

SplSumChannelBarView::SplSumChannelBarView(int x, int y, int width, int height, int index,
                                           std::shared_ptr<BarInstrumentDimension> dimension,
                                           SplSumInstrument *instrument)
    : ChannelBarView(x, y, width, height, index, std::move(dimension), false),
      m_instrument(instrument),
      m_label(labelOf(instrument, index))
{
}

QString SplSumChannelBarView::getChannelLabel()
{
    return m_label;
}

std::string SplSumChannelBarView::getFirstNumLabel()
{
    if (!m_instrument || !m_instrument->NumericOn.value)
        return std::string();
    // The number is looked up by the base class's channel index, which is the index passed to the
    // constructor.
    return m_instrument->getNumDisplayValue(m_channelIndex);
}

std::string SplSumChannelBarView::getSecondNumLabel()
{
    return std::string();
}

bool SplSumChannelBarView::isOver()
{
    return false;
}

bool SplSumChannelBarView::isOverHold()
{
    return false;
}

void SplSumChannelBarView::init(int position)
{
    // The same position is passed for both notch arguments. The orientation falls back to 0 when
    // there is no instrument.
    ChannelBarView::init(m_instrument ? m_instrument->BarOrientation.getValue() : 0, position, position, 0);
}
