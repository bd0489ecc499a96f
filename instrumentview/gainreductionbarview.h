#ifndef INSTRUMENTVIEW_GAINREDUCTIONBARVIEW_H
#define INSTRUMENTVIEW_GAINREDUCTIONBARVIEW_H

#include "instrument/barattribute.h"
#include "instrumentview/barview.h"

class GainReductionInstrument;

// The bar of one console gain-reduction meter: repainted whole every frame,
// the span from the 0 dB mark down to the reduction in two colours split at
// the instrument's marker, over dotted scale ticks; "no data" down the bar
// while the console has not delivered the meter.
class GainReductionBarView : public BarView
{
public:
    GainReductionBarView(int x, int y, int width, int height, int operationStart, int overStart,
                         int barIndex, GainReductionInstrument *instrument);

    void paintStaticBackground() override {}
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintFast() override {}
    // The bar paints from the instrument, so nothing reads these.
    int getDspData() override { return 0; }
    int getDspDataNum() override { return 0; }
    void init();

    // The rows (from the bar's top) between the 0 dB mark and `db` on the
    // instrument's scale: start and length, the length never negative.
    struct Span
    {
        int start;
        int length;
    };
    Span spanTo(float db) const;

    int m_barIndex;
    GainReductionInstrument *m_instrument;

private:
    void paintNoData();

    BarAttribute m_defaults;
};

#endif
