#ifndef MENU_PROGRAMMETERADVANCEDMENU_H
#define MENU_PROGRAMMETERADVANCEDMENU_H

#include "menu/instrumentmenu.h"

class ProgramMeterInstrument;

// The bar meter's rarer settings: the DC filter (digital, not true-peak),
// the analogue true-peak over (analogue, not SPL) and the scale marker.
class ProgramMeterAdvancedMenu : public InstrumentMenu
{
public:
    explicit ProgramMeterAdvancedMenu(ProgramMeterInstrument *programMeter);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    ProgramMeterInstrument *m_programMeter;
};

#endif
