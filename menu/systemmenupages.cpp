/*
 * Supplies the menu toolkit with factories for the pages it opens on its own; each create method
 * returns a newly allocated page. installSystemMenuPages registers a function-local static
 * instance, so the pointer handed to MenuPages::install stays valid for the rest of the program.
 */
#include "menu/systemmenupages.h"

#include "menu/helpfiles.h"
#include "menu/helpmenu.h"
#include "menu/mainmenu.h"
#include "menu/menulockmenu.h"
#include "menu/presetsmenu.h"
#include "menu/systemmenu.h"

MenuScreen *SystemMenuPages::createMainMenu()
{
    return new MainMenu();
}

MenuScreen *SystemMenuPages::createPresetsMenu(int mode)
{
    return new PresetsMenu(mode);
}

MenuScreen *SystemMenuPages::createSystemMenuAtReference()
{
    // setReferenceFocus runs before the page is first shown, so that page opens on Audio with the
    // sync-reference field active.
    auto *page = new SystemMenu();
    page->setReferenceFocus();
    return page;
}

MenuScreen *SystemMenuPages::createHelpMenu(const QString &page, const QString &anchor)
{
    return new HelpMenu(page, anchor);
}

MenuScreen *SystemMenuPages::createMenuLockMenu()
{
    return new MenuLockMenu();
}

bool SystemMenuPages::isHelpPagePresent(const QString &page) const
{
    return HelpFiles::isNonEmptyFile(HelpFiles::getHelpFilePath(page));
}

void installSystemMenuPages()
{
    static SystemMenuPages pages;
    MenuPages::install(&pages);
}
