#ifndef INSTRUMENTVIEW_MULTICORRELATORVIEW_H
#define INSTRUMENTVIEW_MULTICORRELATORVIEW_H

#include "instrumentview/instrumentview.h"

class MulticorrelatorInstrument;
class StereoCorrelatorBarView;

// The view of a multicorrelator. On a stereo group it is exactly a stereo
// correlator bar over the whole view: the bar's too-small test, update and
// dynamic passes are the view's. The loudspeaker layout of the other
// channel modes is not drawn yet: such a group shows the view's frame.
class MulticorrelatorView : public InstrumentView
{
public:
    MulticorrelatorView(int x0, int y0, int width, int height,
                        MulticorrelatorInstrument *instrument);
    ~MulticorrelatorView() override;

    void paintDynamic() override;
    void paintUpdate() override;
    bool isTooSmall() override;

    StereoCorrelatorBarView *stereoBar() const { return m_stereoBar; }

private:
    MulticorrelatorInstrument *m_instrument;
    StereoCorrelatorBarView *m_stereoBar = nullptr;
};

#endif // INSTRUMENTVIEW_MULTICORRELATORVIEW_H
