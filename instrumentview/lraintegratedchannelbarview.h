#ifndef INSTRUMENTVIEW_LRAINTEGRATEDCHANNELBARVIEW_H
#define INSTRUMENTVIEW_LRAINTEGRATEDCHANNELBARVIEW_H

#include "instrumentview/channelbarview.h"

class LoudnessInstrument;

// The integrated-loudness channel beside a loudness range in the relative
// magic-eye modes: the loudness type's label of the bar and its number
// (with the level offset: it is a level); no lamp.
class LraIntegratedChannelBarView : public ChannelBarView
{
public:
    LraIntegratedChannelBarView(int x, int y, int width, int height, int index,
                                std::shared_ptr<BarInstrumentDimension> dimension,
                                LoudnessInstrument *instrument);

    QString getChannelLabel() override;
    std::string getFirstNumLabel() override;
    std::string getSecondNumLabel() override;
    bool isOver() override;
    bool isOverHold() override;
    // The same frame notches as the range channel.
    void init(int position);

    LoudnessInstrument *m_instrument;
    QString m_label;
};

#endif // INSTRUMENTVIEW_LRAINTEGRATEDCHANNELBARVIEW_H
