#ifndef MENU_AESEBUSTATUSMENU_H
#define MENU_AESEBUSTATUSMENU_H

#include "menu/instrumentmenu.h"

class AesEbuStatusInstrument;

// The AES3 status page: the mode it opens in.
class AesEbuStatusMenu : public InstrumentMenu
{
public:
    explicit AesEbuStatusMenu(AesEbuStatusInstrument *instrument);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    AesEbuStatusInstrument *m_status;
};

#endif
