#ifndef INSTRUMENTVIEW_GAINREDUCTIONCHANNELBARVIEW_H
#define INSTRUMENTVIEW_GAINREDUCTIONCHANNELBARVIEW_H

#include "instrumentview/channelbarview.h"

class GainReductionInstrument;

// The strip of one gain-reduction bar: the bar's label and, while the
// console delivers its meter, the reduction as "%.1f".
class GainReductionChannelBarView : public ChannelBarView
{
public:
    GainReductionChannelBarView(int x, int y, int width, int height, int channelIndex,
                                std::shared_ptr<BarInstrumentDimension> dimension,
                                GainReductionInstrument *instrument);

    void init(int mark1, int mark2);
    QString getChannelLabel() override;
    std::string getFirstNumLabel() override;
    std::string getSecondNumLabel() override { return {}; }
    bool isOver() override { return false; }
    bool isOverHold() override { return true; }

    GainReductionInstrument *m_instrument;
};

#endif
