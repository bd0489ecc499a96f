#ifndef MENU_DIRECTORYSELECTIONMENU_H
#define MENU_DIRECTORYSELECTIONMENU_H

#include "menubase/event.h"
#include "menubase/menuscreen.h"

#include <QStringList>

// Chooses the sub-folder that holds the presets (the PresetPathEnding
// setting) among the folders beside the current one. Like the preset list,
// it shows at most the grid's 32 places.
class DirectorySelectionMenu : public MenuScreen
{
public:
    using DirectorySelectionMenuIntEvent = MemberIntEvent<DirectorySelectionMenu>;

    // The page's text in the device's language, under its translation context.
    static QString tr(const char *text);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    void onDirectory(int index);

    QStringList m_directories;
};

#endif
