#ifndef INSTRUMENTVIEW_SPLSUMBARVIEW_H
#define INSTRUMENTVIEW_SPLSUMBARVIEW_H

#include "instrumentview/barview.h"

class SplSumInstrument;

// The bar of an SPL sum: the summed level on the loudness type's scale, in
// one colour over its whole length, with the operation zone from
// `operationStart` (pixels from the full-scale end) and a peak hold.
class SplSumBarView : public BarView
{
public:
    SplSumBarView(int x, int y, int width, int height, int operationStart, int overStart, int index,
                  SplSumInstrument *instrument);

    int getDspData() override;
    int getDspDataNum() override;
    // Pictures and peak hold from the bar's settings; nothing without a
    // loudness type or outside the bar list.
    void init();

    int m_index;
    SplSumInstrument *m_instrument;
};

#endif // INSTRUMENTVIEW_SPLSUMBARVIEW_H
