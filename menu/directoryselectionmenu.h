#ifndef MENU_DIRECTORYSELECTIONMENU_H
#define MENU_DIRECTORYSELECTIONMENU_H

#include "menubase/event.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>
#include <QStringList>

// Chooses the sub-folder that holds the presets (the PresetPathEnding
// setting) among the folders beside the current one. Like the preset list,
// it shows at most the grid's 32 places.
class DirectorySelectionMenu : public MenuScreen
{
    Q_DECLARE_TR_FUNCTIONS(DirectorySelectionMenu)

public:
    using DirectorySelectionMenuIntEvent = MemberIntEvent<DirectorySelectionMenu>;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    void onDirectory(int index);

    QStringList m_directories;
};

#endif
