#ifndef INSTRUMENTVIEW_MONITORINGCHANNELBARVIEW_H
#define INSTRUMENTVIEW_MONITORINGCHANNELBARVIEW_H

#include "instrumentview/channelbarview.h"

class MonitoringInstrument;

// The one channel of the monitoring view: its header reads "Mute" or "Dim"
// while those are on; slides go to its level control.
class MonitoringChannelBarView : public ChannelBarView
{
public:
    MonitoringChannelBarView(int x, int y, int width, int height, int index,
                             std::shared_ptr<BarInstrumentDimension> dimension,
                             MonitoringInstrument *instrument);

    bool mouseSlide(int x, int y) override;
    // "Mute", else "Dim", else one space.
    QString getChannelLabel() override;
    std::string getFirstNumLabel() override;
    std::string getSecondNumLabel() override;
    bool isOver() override;
    bool isOverHold() override;
    int getOverOnColorRole() override;
    // Renders frame and headers with the current label.
    void init(int position);

    MonitoringInstrument *m_instrument;
};

#endif // INSTRUMENTVIEW_MONITORINGCHANNELBARVIEW_H
