#ifndef MENU_INFOINSTRUMENTSOURCE_H
#define MENU_INFOINSTRUMENTSOURCE_H

#include "utility/installable.h"

class InstrumentBase;

// The application's information box, which belongs to no group: the view
// editor draws it at its place so that the other objects are laid out
// around it. The application installs its answer; without one no box is
// drawn.
class InfoInstrumentSource : public Installable<InfoInstrumentSource>
{
public:
    virtual ~InfoInstrumentSource() = default;

    // The box while the device setting shows one, else null.
    virtual InstrumentBase *infoInstrument() const = 0;
};

#endif
