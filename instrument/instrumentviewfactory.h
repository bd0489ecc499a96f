#ifndef INSTRUMENT_INSTRUMENTVIEWFACTORY_H
#define INSTRUMENT_INSTRUMENTVIEWFACTORY_H

#include "utility/installable.h"

class ButtonsConfig;
class Instrument;
class Widget;

// The views of the instruments, which the view layer above defines: an
// instrument's createView and createButtonsView ask here. Nothing installed:
// no view is made.
class InstrumentViewFactory : public Installable<InstrumentViewFactory>
{
public:
    // The view of the instrument's class for that rectangle, a child of the
    // measuring screen's root; null when the class has no view.
    virtual Widget *createView(Instrument *instrument, int x, int y, int width, int height) = 0;
    // The key panel view of the instrument with its panel settings.
    virtual Widget *createButtonsView(Instrument *instrument, ButtonsConfig *config, int x, int y,
                                      int width, int height) = 0;

protected:
    ~InstrumentViewFactory() = default;
};

#endif // INSTRUMENT_INSTRUMENTVIEWFACTORY_H
