#include "instrumentview/multicorrelatorview.h"

#include "instrument/multicorrelatorinstrument.h"
#include "instrumentview/stereocorrelatorbarview.h"

MulticorrelatorView::MulticorrelatorView(int x0, int y0, int width, int height,
                                         MulticorrelatorInstrument *instrument)
    : InstrumentView(x0, y0, width, height, instrument),
      m_instrument(instrument)
{
    if (instrument->isStereo())
        m_stereoBar = new StereoCorrelatorBarView(x0, y0, width, height, instrument);
}

MulticorrelatorView::~MulticorrelatorView()
{
    delete m_stereoBar;
}

void MulticorrelatorView::paintDynamic()
{
    if (m_stereoBar)
        m_stereoBar->paintDynamic();
}

void MulticorrelatorView::paintUpdate()
{
    InstrumentView::paintUpdate();
    if (m_stereoBar)
        m_stereoBar->paintUpdate();
}

bool MulticorrelatorView::isTooSmall()
{
    return m_stereoBar ? m_stereoBar->isTooSmall() : InstrumentView::isTooSmall();
}
