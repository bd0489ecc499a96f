#ifndef MENU_MONITORINGMENU_H
#define MENU_MONITORINGMENU_H

#include "menu/instrumentmenu.h"

// The monitoring instrument's page: only its keys. Its levels and functions
// are device settings, which the system settings edit.
class MonitoringMenu : public InstrumentMenu
{
public:
    explicit MonitoringMenu(Instrument *instrument);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool isPageValid() override;
    bool onBack() override;
    bool onSave() override;
};

#endif
