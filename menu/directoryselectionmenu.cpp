#include "menu/directoryselectionmenu.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "menu/presetsmenu.h"
#include "menubase/labeledbutton.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menupalette.h"
#include "utility/directory.h"

#include <QCoreApplication>

// Lists the folders found under the preset path without its ending, in the preset grid, and marks
// the one equal to PresetPathEnding. Choosing one stores it in PresetPathEnding, saves the
// settings and returns to the previous screen.
void DirectorySelectionMenu::show()
{
    forgetWidgets();
    startLocalToolbarAdd();
    // The folder list is read again on every show, so folders added or removed show up the next
    // time the page opens.
    m_directories = getDirectoryEntries(mappedPath(configManager.getPresetPathWithoutEnding()), DirectoryDirs);
    const std::vector<LabeledButton *> buttons = PresetsMenu::createGrid(tr("Select Directory"), m_directories,
                                                                                menuPalette().m_labelPercent);
    const QString current = globalConfig.PresetPathEnding.getValue();
    // Button k stands for m_directories[k]. The grid may hold fewer buttons than there are
    // folders, and the folders past the last button cannot be chosen.
    for (size_t k = 0; k < buttons.size(); ++k) {
        buttons[k]->m_button->setSelected(m_directories.at(int(k)) == current);
        buttons[k]->addEvent(
            DirectorySelectionMenuIntEvent::createIntEvent(this, &DirectorySelectionMenu::onDirectory, int(k)));
    }
}

QString DirectorySelectionMenu::getTitle()
{
    return tr("Directory Selection Menu");
}

QString DirectorySelectionMenu::getHelpName()
{
    return QStringLiteral("DirectorySelectionMenu");
}

void DirectorySelectionMenu::onDirectory(int index)
{
    // An index outside the current list is ignored, so nothing is stored or saved.
    if (index < 0 || index >= m_directories.size())
        return;
    globalConfig.PresetPathEnding.setValue(m_directories.at(index));
    globalConfig.save();
    menuFrame->onBackButton();
}
