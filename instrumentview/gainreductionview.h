#ifndef INSTRUMENTVIEW_GAINREDUCTIONVIEW_H
#define INSTRUMENTVIEW_GAINREDUCTIONVIEW_H

#include "instrumentview/instrumentview.h"

#include <memory>
#include <vector>

class ChannelBarView;
class GainReductionInstrument;
class ScaleView;

// One gain-reduction strip per bar of the instrument, laid out by its bar
// block, with one scale beside them. The parts are made at construction
// only: a block too small then leaves the view empty apart from its frame.
class GainReductionView : public InstrumentView
{
public:
    GainReductionView(int x, int y, int width, int height, GainReductionInstrument *instrument);
    ~GainReductionView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintFast() override;
    void paintUpdate() override;
    // Never: the passes test the block themselves.
    bool isTooSmall() override { return false; }

    GainReductionInstrument *m_instrument;
    std::vector<ChannelBarView *> m_channelBars;
    std::shared_ptr<ScaleView> m_scaleView;

private:
    bool isLargeEnough() const;
};

#endif
