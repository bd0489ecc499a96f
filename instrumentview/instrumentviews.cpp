#include "instrumentview/instrumentviews.h"

#include "instrumentview/buttonsview.h"

InstrumentViews instrumentViews;

Widget *InstrumentViews::createView(Instrument *, int, int, int, int)
{
    return nullptr;
}

Widget *InstrumentViews::createButtonsView(Instrument *instrument, ButtonsConfig *config, int x,
                                           int y, int width, int height)
{
    return new ButtonsView(x, y, width, height, instrument, config);
}
