#ifndef MENU_SSAMENU_H
#define MENU_SSAMENU_H

#include "menu/instrumentmenu.h"

class SsaInstrument;

// The surround-sound analyser's page: which of its four displays show.
class SsaMenu : public InstrumentMenu
{
public:
    explicit SsaMenu(SsaInstrument *instrument);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    SsaInstrument *m_ssa;
};

#endif
