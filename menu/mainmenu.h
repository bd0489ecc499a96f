#ifndef MENU_MAINMENU_H
#define MENU_MAINMENU_H

#include "menubase/event.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>

class Widget;

// The root page of the menu: the device's top-level pages in the main list
// and, while a USB stick is mounted, the exchange of presets and device
// settings with it in the detail area. The entries are chosen afresh on
// every build, so they follow the stick and the loaded preset.
class MainMenu : public MenuScreen
{
    Q_DECLARE_TR_FUNCTIONS(MainMenu)

public:
    using MainMenuEvent = MemberEvent<MainMenu>;
    using MainMenuIntEvent = MemberIntEvent<MainMenu>;

    MainMenu();

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    void onSystemMenu();
    void onEditPresetMenu();
    void onEditCurrentPreset();
    void onEditCurrentView();
    void onInfoMenu();
    void onDebugMenu();
    void onBoardSetup();
    void onExportPresetMenu();
    void onImportPresetMenu();
    void onExportSystemPreset();
    void onImportSystemPreset();

    // The device-settings file on the stick.
    static QString getSystemPresetFile();
    // Whether the debug entry is offered.
    static bool isDebugMenuOffered();

    // Set once a system preset was imported: the next build reboots.
    bool m_rebootOnShow;

private:
    void addEntry(Widget *parent, const char *text, void (MainMenu::*handler)());
};

#endif
