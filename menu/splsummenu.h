#ifndef MENU_SPLSUMMENU_H
#define MENU_SPLSUMMENU_H

#include "menu/plaininstrumentmenu.h"

class SplSumInstrument;

// The SPL sum's page: the numeric read-out and the bar orientation.
class SplSumMenu : public PlainInstrumentMenu
{
public:
    explicit SplSumMenu(SplSumInstrument *instrument);

    QString getHelpName() override;

    SplSumInstrument *m_splSum;

protected:
    void addFields() override;
};

#endif
