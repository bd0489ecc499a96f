#include "menu/systemmenupages.h"

#include "menu/mainmenu.h"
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
    auto *page = new SystemMenu();
    page->setReferenceFocus();
    return page;
}

MenuScreen *SystemMenuPages::createHelpMenu(const QString &, const QString &)
{
    // Answered by the help browser when it is added.
    return nullptr;
}

MenuScreen *SystemMenuPages::createMenuLockMenu()
{
    // Answered by the menu lock when it is added.
    return nullptr;
}

bool SystemMenuPages::isHelpPagePresent(const QString &) const
{
    // Answered by the help browser's read-only lookup when it is added.
    return false;
}

void installSystemMenuPages()
{
    static SystemMenuPages pages;
    MenuPages::install(&pages);
}
