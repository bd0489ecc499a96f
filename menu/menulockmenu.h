#ifndef MENU_MENULOCKMENU_H
#define MENU_MENULOCKMENU_H

#include "menubase/menuscreen.h"

// The page that guards the page below it: a numeric keyboard on which the
// code of the MenuLockPin setting unlocks. The right code pops the page so
// that the page asked for becomes current; a wrong one is not reported.
class MenuLockMenu : public MenuScreen
{
public:
    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    // Back and Save stay hidden while the lock is on top; Cancel and Help
    // stay.
    bool isPageValid() override;

    // The code that unlocks: the label of the current MenuLockPin item.
    static QString expectedPin();
};

#endif
