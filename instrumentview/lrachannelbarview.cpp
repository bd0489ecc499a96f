/*
 * Supplies the strip of the loudness-range bar. It has a fixed label, no first reading and the
 * instrument's range text as second reading. Its lamp shows the running colour while the
 * instrument measures. init() puts both frame notches at a single position.
 */
#include "instrumentview/lrachannelbarview.h"

#include "instrument/lrainstrument.h"
#include "instrumentview/colorroles.h"

LraChannelBarView::LraChannelBarView(int x, int y, int width, int height, int index,
                                     std::shared_ptr<BarInstrumentDimension> dimension,
                                     LraInstrument *instrument)
    : ChannelBarView(x, y, width, height, index, std::move(dimension), index == LoudnessInstrument::IntegratedOutput),
      m_instrument(instrument),
      m_channelLabel(QStringLiteral("LRA"))
{
}

QString LraChannelBarView::getChannelLabel()
{
    return m_channelLabel;
}

std::string LraChannelBarView::getFirstNumLabel()
{
    return std::string();
}

std::string LraChannelBarView::getSecondNumLabel()
{
    // Without an instrument the reading is empty.
    return m_instrument ? std::string(m_instrument->getLraText()) : std::string();
}

bool LraChannelBarView::isOver()
{
    return m_instrument && m_instrument->isRunning();
}

bool LraChannelBarView::isOverHold()
{
    return false;
}

int LraChannelBarView::getOverOnColorRole()
{
    return runningLampRole;
}

void LraChannelBarView::init(int position)
{
    // Without an instrument the frame gets orientation 0; the same position is passed for both
    // notches.
    ChannelBarView::init(m_instrument ? m_instrument->BarOrientation.getValue() : 0, position, position, 0);
}
