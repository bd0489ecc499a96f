#ifndef MENU_INSTRUMENTMENUS_H
#define MENU_INSTRUMENTMENUS_H

#include "instrument/instrumentmenufactory.h"

// The instrument model's menu factory: the settings page of an instrument,
// chosen by its class name from a table.
class InstrumentMenus : public InstrumentMenuFactory
{
public:
    MenuScreen *createMenu(Instrument *instrument) override;
};

// Installs the one factory (start-up).
void installInstrumentMenus();

#endif
