/*
 * Adapts the channel strip to the monitoring instrument. The header label comes from the Mute and
 * Dim flags, and the over lamp lights while the instrument is running, in the running-lamp colour
 * role. Slides go to the strip's first bar.
 */
#include "instrumentview/monitoringchannelbarview.h"

#include "instrument/monitoringinstrument.h"
#include "instrumentview/barview.h"
#include "instrumentview/colorroles.h"

MonitoringChannelBarView::MonitoringChannelBarView(int x, int y, int width, int height, int index,
                                                   std::shared_ptr<BarInstrumentDimension> dimension,
                                                   MonitoringInstrument *instrument)
    : ChannelBarView(x, y, width, height, index, std::move(dimension), index == LoudnessInstrument::IntegratedOutput),
      m_instrument(instrument)
{
}

bool MonitoringChannelBarView::mouseSlide(int x, int y)
{
    // Only the first bar receives slides; with no bars the slide is not handled.
    return !m_bars.empty() && m_bars.front()->mouseSlide(x, y);
}

QString MonitoringChannelBarView::getChannelLabel()
{
    if (m_instrument && m_instrument->m_mute)
        return QStringLiteral("Mute");
    if (m_instrument && m_instrument->m_dim)
        return QStringLiteral("Dim");
    return QStringLiteral(" ");
}

std::string MonitoringChannelBarView::getFirstNumLabel()
{
    return std::string();
}

std::string MonitoringChannelBarView::getSecondNumLabel()
{
    return m_instrument ? m_instrument->getSecondNumDisplayValue() : std::string();
}

bool MonitoringChannelBarView::isOver()
{
    // The lamp shows the running state, not any overload.
    return m_instrument && m_instrument->isRunning();
}

bool MonitoringChannelBarView::isOverHold()
{
    return false;
}

int MonitoringChannelBarView::getOverOnColorRole()
{
    return runningLampRole;
}

void MonitoringChannelBarView::init(int position)
{
    // Orientation falls back to 0 without an instrument; position is passed for both placement
    // arguments.
    ChannelBarView::init(m_instrument ? m_instrument->BarOrientation.getValue() : 0, position, position, 0);
}
