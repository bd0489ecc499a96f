#ifndef INSTRUMENTVIEW_PPMBARVIEW_H
#define INSTRUMENTVIEW_PPMBARVIEW_H

#include "instrumentview/barview.h"

class ProgramMeterInstrument;

// The programme-level bar of one channel of a programme meter: its PPM
// bar configuration's colours, scale and peak hold.
class PpmBarView : public BarView
{
public:
    PpmBarView(int x, int y, int width, int height, int operationStart, int overStart,
               int channelIndex, ProgramMeterInstrument *instrument);

    int getDspData() override;
    int getDspDataNum() override;
    int getDspNumber() override;
    int getDspIndex() override;
    // Builds the pictures and the peak hold; a channel outside the bar
    // configuration's list gets none and stays blank.
    void init();

    int m_index;
    ProgramMeterInstrument *m_instrument;
};

#endif
