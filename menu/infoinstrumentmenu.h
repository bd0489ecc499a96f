#ifndef MENU_INFOINSTRUMENTMENU_H
#define MENU_INFOINSTRUMENTMENU_H

#include "menu/plaininstrumentmenu.h"

class InfoInstrument;

// The information instrument's page: it has nothing to set.
class InfoInstrumentMenu : public PlainInstrumentMenu
{
public:
    explicit InfoInstrumentMenu(InfoInstrument *instrument);

    QString getHelpName() override;
};

#endif
