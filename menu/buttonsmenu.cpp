/*
 * Builds the key page of one instrument from its user-assignable actions: a grid of on/off fields
 * for the keys the panel shows, then the panel orientation, then a second grid that gives each of
 * those actions a global key. The fields are bound straight to members of the actions and the
 * buttons config, so nothing is copied back on leaving. Help name and folder come from the parent
 * instrument page.
 */
#include "menu/buttonsmenu.h"

#include "menubase/group.h"

#include "config/configmanager.h"
#include "instrument/instrument.h"
#include "menu/instrumentmenu.h"
#include "menubase/action.h"
#include "menubase/label.h"
#include "menubase/menumetrics.h"
#include "menubase/spacer.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

ButtonsMenu::ButtonsMenu(Instrument *instrument, InstrumentMenu *parentMenu)
    : m_instrument(instrument), m_parentMenu(parentMenu)
{
}

QString ButtonsMenu::getTitle()
{
    return m_instrument->getLabel() + QLatin1Char(' ') + getKeysText();
}

QString ButtonsMenu::getHelpName()
{
    return m_parentMenu->getHelpName() + QStringLiteral("Button");
}

QString ButtonsMenu::getHelpFolder()
{
    return m_parentMenu->getHelpName();
}

void ButtonsMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    std::vector<ActionPtr> configurable;
    // Null actions and actions the user may not assign are skipped. The same filtered list drives
    // both grids, so the k-th cell of each grid belongs to the same action.
    for (const ActionPtr &action : m_instrument->getAllActions()) {
        if (action && action->m_userAssignable)
            configurable.push_back(action);
    }
    const QString on = QCoreApplication::translate("Menu", "on");
    const QString off = QCoreApplication::translate("Menu", "off");

    new Subtitle(m_mainList, tr("Keyboard"));
    int count = 0;
    for (const ActionPtr &action : configurable) {
        if (count % compactFieldsPerRow == 0)
            newRow();
        addCompactFieldRow(&action->m_buttonEnabled, on, off);
        ++count;
    }
    // The orientation field is one more cell after the keys. For example, with three fields a row
    // and three keys, count is 3, so orientation starts a new row and the padding counts 4 cells.
    if (count % compactFieldsPerRow == 0)
        newRow();
    addCompactFieldRow(&m_instrument->getButtonsConfig()->Orientation);
    padCompactFieldRow(count + 1);

    new Subtitle(m_mainList, tr("Global Keyboard"));
    QStringList globalKeys = configManager.getInstrumentGlobalActionLabels();
    // With no global key labels there is only a note. With labels but no assignable actions, the
    // section shows just its subtitle.
    if (globalKeys.isEmpty()) {
        new Label(m_mainList, tr("No Global Keyboard with Instrument Keys defined"),
                  Qt::AlignLeft | Qt::AlignVCenter);
    } else if (!configurable.empty()) {
        // The first choice of every key's list is "off", before the global key labels.
        globalKeys.prepend(tr("off"));
        int cells = 0;
        for (const ActionPtr &action : configurable) {
            if (cells % compactFieldsPerRow == 0)
                newRow();
            addCompactFieldRow(&action->m_globalActionName, globalKeys, false);
            ++cells;
        }
        padCompactFieldRow(cells);
    }
    new ExpandingSpacer(m_mainList);
    finishContent();
}
