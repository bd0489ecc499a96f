#ifndef MENU_MENULOCKSETTINGMENU_H
#define MENU_MENULOCKSETTINGMENU_H

#include "menubase/menuscreen.h"

// Chooses the code of the menu lock, or switches it off, and with a code the
// two exceptions for loading and editing presets.
class MenuLockSettingMenu : public MenuScreen
{
public:
    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
};

#endif
