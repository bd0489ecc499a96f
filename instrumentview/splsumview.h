#ifndef INSTRUMENTVIEW_SPLSUMVIEW_H
#define INSTRUMENTVIEW_SPLSUMVIEW_H

#include "instrumentview/stripblockview.h"

class SplSumInstrument;

// An SPL sum: one strip with the bar of the group's summed level (while the
// bar is switched on) and one scale marked at 78 dB. No keys.
class SplSumView : public StripBlockView
{
public:
    // The level the scale marks.
    static constexpr float MarkedLevel = 78.0f;

    SplSumView(int x, int y, int width, int height, SplSumInstrument *instrument);

    // Builds strip, bar and scale; nothing without a loudness type.
    void createBars();

private:
    SplSumInstrument *m_instrument;
};

#endif // INSTRUMENTVIEW_SPLSUMVIEW_H
