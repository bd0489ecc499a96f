#ifndef MENU_CLOCKMENU_H
#define MENU_CLOCKMENU_H

#include "menu/plaininstrumentmenu.h"

class ClockInstrument;

// The clock instrument's page: it has nothing to set.
class ClockMenu : public PlainInstrumentMenu
{
public:
    explicit ClockMenu(ClockInstrument *instrument);

    QString getHelpName() override;
};

#endif
