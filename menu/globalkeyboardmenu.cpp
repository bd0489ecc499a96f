/*
 * Shows the global keyboard's keys as numbered buttons over one column in portrait rotation and
 * two otherwise; pressing a key runs onKey, which opens that key's GlobalKeyMenu. isPageValid and
 * onBack both go through onSave, which accepts without any check.
 */
#include "menu/globalkeyboardmenu.h"

#include "instrument/globalkeyboardinstrument.h"
#include "menu/globalkeymenu.h"
#include "menubase/group.h"
#include "menubase/labeledbutton.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menumetrics.h"
#include "menubase/menuwindow.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/spacer.h"
#include "menubase/subtitle.h"
#include "view/linuxfbdev.h"

#include <QCoreApplication>

namespace {

const int ColumnGap = 10;

} // namespace

GlobalKeyboardMenu::GlobalKeyboardMenu(GlobalKeyboardInstrument *keyboard)
    : InstrumentMenu(keyboard), m_keyboard(keyboard)
{
}

QString GlobalKeyboardMenu::getTitle()
{
    return m_keyboard->getLabel();
}

QString GlobalKeyboardMenu::getHelpName()
{
    return QStringLiteral("GlobalKeyboardMenu");
}

bool GlobalKeyboardMenu::isPageValid()
{
    onSave();
    return true;
}

bool GlobalKeyboardMenu::onBack()
{
    return onSave();
}

bool GlobalKeyboardMenu::onSave()
{
    return true;
}

void GlobalKeyboardMenu::show()
{
    startLocalToolbarAdd();
    Group *content = menuFrame->m_menuWindow->m_content;
    forgetWidgets();
    content->removeAllChildren();
    content->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    new Subtitle(content, QCoreApplication::translate("GlobalKeyboardMenu", "Select Key"));
    auto *grid = new Group(content);
    grid->setLayout(new HorizontalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    // In portrait there is one column, so no gaps apply.
    const int columnCount = isPortraitRotation(screenRotation) ? 1 : 2;
    std::vector<Group *> columns;
    for (int c = 0; c < columnCount; ++c) {
        auto *column = new Group(grid);
        column->setLayout(
            new VerticalLayout(c == 0 ? 0 : ColumnGap, 0, c == columnCount - 1 ? 0 : ColumnGap, 0));
        columns.push_back(column);
    }
    const std::vector<ActionPtr> keys = m_keyboard->getAllActions();
    // The split is based on KeyCount, not on the number of actions; for example, with KeyCount 10
    // and two columns, keys 0 to 4 fill the first column and 5 to 9 the second.
    const int perColumn = GlobalKeyboardInstrument::KeyCount / columnCount;
    for (int j = 0; j < int(keys.size()); ++j) {
        // std::min puts any key beyond the last full column into the last column.
        const int c = std::min(j / perColumn, columnCount - 1);
        auto *row = new LabeledButton(QString::number(j + 1), keys[size_t(j)]->getButtonText(), columns[size_t(c)]);
        row->m_button->m_pressedEvents.addEvent(
            GlobalKeyboardMenuIntEvent::createIntEvent(this, &GlobalKeyboardMenu::onKey, j));
    }
    // Each column ends in a spacer that takes up the space left below its rows.
    for (Group *column : columns)
        new ExpandingSpacer(column);
}

void GlobalKeyboardMenu::onKey(int keyIndex)
{
    // The index is checked again against the keyboard's current actions before the key page opens.
    if (keyIndex < 0 || keyIndex >= int(m_keyboard->getAllActions().size()))
        return;
    menuFrame->showMenuScreenAndAddToHistory(new GlobalKeyMenu(m_keyboard, keyIndex));
}
