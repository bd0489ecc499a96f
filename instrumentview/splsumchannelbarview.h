#ifndef INSTRUMENTVIEW_SPLSUMCHANNELBARVIEW_H
#define INSTRUMENTVIEW_SPLSUMCHANNELBARVIEW_H

#include "instrumentview/channelbarview.h"

class SplSumInstrument;

// The strip of the SPL sum's bar: the loudness type's label ("SPL"), the
// level as a number while the instrument's numbers are on, no lamp.
class SplSumChannelBarView : public ChannelBarView
{
public:
    SplSumChannelBarView(int x, int y, int width, int height, int index,
                         std::shared_ptr<BarInstrumentDimension> dimension, SplSumInstrument *instrument);

    QString getChannelLabel() override;
    std::string getFirstNumLabel() override;
    std::string getSecondNumLabel() override;
    bool isOver() override;
    bool isOverHold() override;
    // The frame's notches at `position` from the full-scale end.
    void init(int position);

    SplSumInstrument *m_instrument;
    QString m_label;
};

#endif // INSTRUMENTVIEW_SPLSUMCHANNELBARVIEW_H
