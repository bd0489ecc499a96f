#ifndef INSTRUMENTVIEW_INSTRUMENTVIEWS_H
#define INSTRUMENTVIEW_INSTRUMENTVIEWS_H

#include "instrument/instrumentviewfactory.h"

// The views the instrument model asks for; start-up installs the one object,
// instrumentViews. The views of the instrument classes join createView as
// they are written; until then an instrument gets no view.
class InstrumentViews : public InstrumentViewFactory
{
public:
    Widget *createView(Instrument *instrument, int x, int y, int width, int height) override;
    Widget *createButtonsView(Instrument *instrument, ButtonsConfig *config, int x, int y,
                              int width, int height) override;
};

extern InstrumentViews instrumentViews;

#endif
