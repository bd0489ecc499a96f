#ifndef MENUBASE_MENUPAGES_H
#define MENUBASE_MENUPAGES_H

#include "utility/installable.h"

#include <QString>

class MenuScreen;

// The pages of the system and preset menus that the toolkit opens, and the
// help files it looks up. The menus install their pages at start-up;
// without them no page is opened. Every page is created with new; the menu
// frame owns it once it is pushed.
class MenuPages : public Installable<MenuPages>
{
public:
    virtual ~MenuPages() = default;

    virtual MenuScreen *createMainMenu() = 0;
    // Mode 1 loads the chosen preset.
    virtual MenuScreen *createPresetsMenu(int mode) = 0;
    // The system pages with the sync-reference setting preselected.
    virtual MenuScreen *createSystemMenuAtReference() = 0;
    virtual MenuScreen *createHelpMenu(const QString &page, const QString &second) = 0;
    virtual MenuScreen *createMenuLockMenu() = 0;

    // True when the help page (relative to the help folder of the current
    // language) is a non-empty file. Only reads: a missing page is never
    // created by the lookup.
    virtual bool isHelpPagePresent(const QString &page) const = 0;
};

#endif
