#ifndef MENU_HARDWARESTATUSMENU_H
#define MENU_HARDWARESTATUSMENU_H

#include "menu/plaininstrumentmenu.h"

class HardwareStatusInstrument;

// The hardware-status instrument's page: it has nothing to set.
class HardwareStatusMenu : public PlainInstrumentMenu
{
public:
    explicit HardwareStatusMenu(HardwareStatusInstrument *instrument);

    QString getHelpName() override;
};

#endif
