#ifndef MENU_SYSTEMMENUPAGES_H
#define MENU_SYSTEMMENUPAGES_H

#include "menubase/menupages.h"

// The pages the menu toolkit opens on its own: the main menu, the preset
// list and the system pages at the sync reference. The help browser, its
// read-only page lookup and the menu-lock page come with those pages; until
// then they answer as absent (no page, no help file).
class SystemMenuPages : public MenuPages
{
public:
    MenuScreen *createMainMenu() override;
    MenuScreen *createPresetsMenu(int mode) override;
    MenuScreen *createSystemMenuAtReference() override;
    MenuScreen *createHelpMenu(const QString &page, const QString &second) override;
    MenuScreen *createMenuLockMenu() override;
    bool isHelpPagePresent(const QString &page) const override;
};

// Installs the one SystemMenuPages as the toolkit's MenuPages (start-up,
// connectLayers()).
void installSystemMenuPages();

#endif
