#ifndef INSTRUMENTVIEW_SPLBARVIEW_H
#define INSTRUMENTVIEW_SPLBARVIEW_H

#include "instrumentview/barview.h"

class ProgramMeterInstrument;

// The loudness bar of one channel of a programme meter, on the scale of the
// group's loudness type; in the normal colour only on an SPL group, and
// lying on the PPM bar in the PPM-bar style.
class SplBarView : public BarView
{
public:
    SplBarView(int x, int y, int width, int height, int operationStart, int overStart,
               int channelIndex, ProgramMeterInstrument *instrument);

    int getDspData() override;
    int getDspDataNum() override;
    int getDspNumber() override;
    int getDspIndex() override;
    // Nothing without a loudness type or outside the loudness bars' list.
    void init();

    int m_index;
    ProgramMeterInstrument *m_instrument;
};

#endif
