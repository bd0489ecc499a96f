#ifndef INSTRUMENTVIEW_LOUDNESSSUMCHANNELBARVIEW_H
#define INSTRUMENTVIEW_LOUDNESSSUMCHANNELBARVIEW_H

#include "instrumentview/channelbarview.h"

class LoudnessSumInstrument;

// The strip of one loudness-sum bar: the loudness type's label of the bar,
// a lamp lit while the group measures, and the bar's number while the
// instrument's numbers are on.
class LoudnessSumChannelBarView : public ChannelBarView
{
public:
    LoudnessSumChannelBarView(int x, int y, int width, int height, int index,
                              std::shared_ptr<BarInstrumentDimension> dimension,
                              LoudnessSumInstrument *instrument);

    QString getChannelLabel() override;
    std::string getFirstNumLabel() override;
    std::string getSecondNumLabel() override;
    // The group's loudness measurement runs.
    bool isOver() override;
    bool isOverHold() override;
    int getOverOnColorRole() override;
    // The frame's target notches at `position` from the full-scale end.
    void init(int position);

    LoudnessSumInstrument *m_instrument;
    QString m_label;
};

#endif // INSTRUMENTVIEW_LOUDNESSSUMCHANNELBARVIEW_H
