#ifndef MENU_MULTICORRELATORMENU_H
#define MENU_MULTICORRELATORMENU_H

#include "menu/instrumentmenu.h"

class MulticorrelatorInstrument;

// The correlator's page: the bar orientation in a stereo group, the LFE mode
// in a group with an LFE channel.
class MulticorrelatorMenu : public InstrumentMenu
{
public:
    explicit MulticorrelatorMenu(MulticorrelatorInstrument *instrument);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    MulticorrelatorInstrument *m_correlator;
};

#endif
