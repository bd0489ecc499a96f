/*
 * Supplies the strip around one loudness-sum bar. Its label is read once at construction from the
 * bar configuration, and the first reading stays empty. The bar's display value is the second
 * reading only while the instrument's numbers are on. The lamp shows the running colour whenever
 * the instrument measures. init() puts both frame notches at one position.
 */
#include "instrumentview/loudnesssumchannelbarview.h"

#include "instrument/itubarconfig.h"
#include "instrument/loudnesssuminstrument.h"
#include "instrumentview/colorroles.h"

namespace {


QString labelOf(const LoudnessSumInstrument *instrument, int index)
{
    // QList::value gives an empty string for an index past the label list, as does a missing
    // instrument. Later label changes are not seen, since the label is kept.
    return instrument ? instrument->getBarConfig()->getChannelLabels().value(index) : QString();
}

} // namespace

LoudnessSumChannelBarView::LoudnessSumChannelBarView(int x, int y, int width, int height, int index,
                                                     std::shared_ptr<BarInstrumentDimension> dimension,
                                                     LoudnessSumInstrument *instrument)
    : ChannelBarView(x, y, width, height, index, std::move(dimension), index == LoudnessInstrument::IntegratedOutput),
      m_instrument(instrument),
      m_label(labelOf(instrument, index))
{
}

QString LoudnessSumChannelBarView::getChannelLabel()
{
    return m_label;
}

std::string LoudnessSumChannelBarView::getFirstNumLabel()
{
    return std::string();
}

std::string LoudnessSumChannelBarView::getSecondNumLabel()
{
    if (!m_instrument || !m_instrument->NumericOn.value)
        return std::string();
    // m_channelIndex is the index given at construction, so each strip shows its own output's
    // number.
    return m_instrument->getNumDisplayValue(m_channelIndex);
}

bool LoudnessSumChannelBarView::isOver()
{
    return m_instrument && m_instrument->isRunning();
}

bool LoudnessSumChannelBarView::isOverHold()
{
    return false;
}

int LoudnessSumChannelBarView::getOverOnColorRole()
{
    // The over lamp is reused as the running lamp, so it lights in the running colour.
    return runningLampRole;
}

void LoudnessSumChannelBarView::init(int position)
{
    ChannelBarView::init(m_instrument ? m_instrument->BarOrientation.getValue() : 0, position, position, 0);
}
