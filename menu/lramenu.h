#ifndef MENU_LRAMENU_H
#define MENU_LRAMENU_H

#include "menu/instrumentmenu.h"

class LraInstrument;

// The loudness range page: scale range, mode, bar style (no classic), the
// colour assignment with its colours, and the low range and comfort zone.
class LraMenu : public InstrumentMenu
{
public:
    explicit LraMenu(LraInstrument *instrument);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool isPageValid() override;
    bool onBack() override;
    bool onSave() override;

    LraInstrument *m_lra;
};

#endif
