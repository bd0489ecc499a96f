#ifndef INSTRUMENTVIEW_PROGRAMMETERVIEW_H
#define INSTRUMENTVIEW_PROGRAMMETERVIEW_H

#include "instrumentview/instrumentview.h"

#include <vector>

class ChannelBarView;
class ProgramMeterInstrument;

// The view of a programme meter: one channel strip per programme-level bar,
// each with its level bar, laid out by the instrument's bar-block geometry
// for the view's rectangle.
class ProgramMeterView : public InstrumentView
{
public:
    ProgramMeterView(int x, int y, int width, int height, ProgramMeterInstrument *instrument);
    ~ProgramMeterView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintFast() override;
    void paintUpdate() override;

private:
    bool isLargeEnough() const;

    ProgramMeterInstrument *m_meter;
    std::vector<ChannelBarView *> m_channelBars;
};

#endif
