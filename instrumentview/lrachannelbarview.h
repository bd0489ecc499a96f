#ifndef INSTRUMENTVIEW_LRACHANNELBARVIEW_H
#define INSTRUMENTVIEW_LRACHANNELBARVIEW_H

#include "instrumentview/channelbarview.h"

class LraInstrument;

// The loudness-range channel: the label "LRA" and the range in LU (one
// decimal, no level offset: a range is no level) as its reading.
class LraChannelBarView : public ChannelBarView
{
public:
    LraChannelBarView(int x, int y, int width, int height, int index,
                      std::shared_ptr<BarInstrumentDimension> dimension, LraInstrument *instrument);

    QString getChannelLabel() override;
    std::string getFirstNumLabel() override;
    std::string getSecondNumLabel() override;
    // The group's loudness measurement runs.
    bool isOver() override;
    bool isOverHold() override;
    int getOverOnColorRole() override;
    // The frame's notches at `position` from the scale's upper end.
    void init(int position);

    LraInstrument *m_instrument;
    QString m_channelLabel;
};

#endif // INSTRUMENTVIEW_LRACHANNELBARVIEW_H
