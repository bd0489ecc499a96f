#ifndef INSTRUMENTVIEW_LOUDNESSSUMBARVIEW_H
#define INSTRUMENTVIEW_LOUDNESSSUMBARVIEW_H

#include "instrumentview/barview.h"

class LoudnessSumInstrument;

// One bar of a loudness sum: output `index` of the group on the loudness
// type's scale, with its tolerance zone between two pixel positions
// (distances from the bar's full-scale end).
class LoudnessSumBarView : public BarView
{
public:
    LoudnessSumBarView(int x, int y, int width, int height, int toleranceStart, int toleranceEnd,
                       int index, LoudnessSumInstrument *instrument);

    int getDspData() override;
    int getDspDataNum() override;
    // Pictures and peak hold from the bar's settings; nothing without a
    // loudness type or outside the bar list.
    void init();

    int m_index;
    LoudnessSumInstrument *m_instrument;
};

#endif // INSTRUMENTVIEW_LOUDNESSSUMBARVIEW_H
