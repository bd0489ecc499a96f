/*
 * Checks that every main page and each system sub-page has a non-empty English help page in the
 * device's help folder. The helper builds the path the Help button would ask for from a page's
 * help folder and help name. The test makes each page on the stack and asks the helper about it.
 * The system page is one object checked five times, with m_page set to each sub-page before the
 * lookup.
 */
#include "systempagesfixture.h"

#include "menu/additionalinfosmenu.h"
#include "menu/directoryselectionmenu.h"
#include "menu/infomenu.h"
#include "menu/mainmenu.h"
#include "menu/presetmenu.h"
#include "menu/presetsmenu.h"
#include "menu/systemmenu.h"
#include "menu/viewmenu.h"

#include <QFileInfo>

namespace {

class HelpPages : public SystemPagesFixture
{
};

// The English help page of a page: <help folder>/<help name>.html below the
// device's help folder, as the Help button asks for it.
bool hasHelpPage(MenuScreen &page)
{
    const QString path = QStringLiteral(TEST_SOURCE_DIR "/device/app/language/en/help/") + page.getHelpFolder()
                         + QLatin1Char('/') + page.getHelpName() + QStringLiteral(".html");
    // QFileInfo reports size 0 for a file that does not exist, so an absent page and an empty page
    // both fail here.
    return QFileInfo(path).size() > 0;
}

} // namespace

TEST_F(HelpPages, EveryPageAndEverySystemPageHasItsEnglishHelpPage)
{
    MainMenu main;
    PresetsMenu presets(PresetsMenu::Manage);
    PresetMenu preset;
    DirectorySelectionMenu directories;
    InfoMenu info;
    AdditionalInfosMenu additional;
    ViewMenu view;
    for (MenuScreen *page : std::initializer_list<MenuScreen *>{&main, &presets, &preset, &directories, &info,
                                                                 &additional, &view})
        EXPECT_TRUE(hasHelpPage(*page)) << page->getHelpName().toStdString();
    SystemMenu system;
    for (int p : {SystemMenu::General, SystemMenu::Audio, SystemMenu::Monitoring, SystemMenu::Network,
                  SystemMenu::Special}) {
        // The same SystemMenu is reused, and only its page index changes between checks.
        system.m_page = p;
        EXPECT_TRUE(hasHelpPage(system)) << system.getHelpName().toStdString();
    }
}
