#ifndef MENU_SDIINTERFACEMENU_H
#define MENU_SDIINTERFACEMENU_H

#include "menu/plaininstrumentmenu.h"

class SdiInterfaceInstrument;

// The SDI-interface instrument's page: it has nothing to set.
class SdiInterfaceMenu : public PlainInstrumentMenu
{
public:
    explicit SdiInterfaceMenu(SdiInterfaceInstrument *instrument);

    QString getHelpName() override;
};

#endif
