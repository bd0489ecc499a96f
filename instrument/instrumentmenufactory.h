#ifndef INSTRUMENT_INSTRUMENTMENUFACTORY_H
#define INSTRUMENT_INSTRUMENTMENUFACTORY_H

#include "utility/installable.h"

class Instrument;
class MenuScreen;

// The settings menus of the instruments, which the menu layer above defines:
// an instrument's createMenu asks here. Nothing installed: no menu is made.
class InstrumentMenuFactory : public Installable<InstrumentMenuFactory>
{
public:
    // A new settings menu of the instrument's class, which the caller takes;
    // null when the class has none.
    virtual MenuScreen *createMenu(Instrument *instrument) = 0;

protected:
    ~InstrumentMenuFactory() = default;
};

#endif // INSTRUMENT_INSTRUMENTMENUFACTORY_H
