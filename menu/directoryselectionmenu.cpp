#include "menu/directoryselectionmenu.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "menu/presetsmenu.h"
#include "menubase/group.h"
#include "menubase/labeledbutton.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/spacer.h"
#include "utility/directory.h"

#include <QCoreApplication>

void DirectorySelectionMenu::show()
{
    forgetWidgets();
    startLocalToolbarAdd();
    const std::vector<Group *> columns = PresetsMenu::createGrid(tr("Select Directory"));
    m_directories = getDirectoryEntries(mappedPath(configManager.getPresetPathWithoutEnding()), DirectoryDirs);
    const int count = std::min<int>(m_directories.size(), PresetsMenu::maxButtons);
    const QString current = globalConfig.PresetPathEnding.getValue();
    for (int k = 0; k < count; ++k) {
        auto *button = new LabeledButton(QString::number(k + 1), m_directories.at(k),
                                         columns[k / PresetsMenu::rowsPerColumn()]);
        button->m_button->setSelected(m_directories.at(k) == current);
        button->addEvent(DirectorySelectionMenuIntEvent::createIntEvent(this, &DirectorySelectionMenu::onDirectory, k));
    }
    for (Group *column : columns)
        new ExpandingSpacer(column);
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
    if (index < 0 || index >= m_directories.size())
        return;
    globalConfig.PresetPathEnding.setValue(m_directories.at(index));
    globalConfig.save();
    menuFrame->onBackButton();
}
