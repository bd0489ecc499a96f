/*
 * Builds a page for any instrument holding only the common button row; the title is the
 * instrument's label, and the save hooks write nothing and always let the page be left.
 */
#include "menu/monitoringmenu.h"

#include "menubase/group.h"

#include "instrument/instrument.h"

MonitoringMenu::MonitoringMenu(Instrument *instrument) : InstrumentMenu(instrument) {}

QString MonitoringMenu::getTitle()
{
    return m_instrument->getLabel();
}

QString MonitoringMenu::getHelpName()
{
    return QStringLiteral("MonitoringMenu");
}

bool MonitoringMenu::isPageValid()
{
    onSave();
    return true;
}

bool MonitoringMenu::onBack()
{
    return onSave();
}

bool MonitoringMenu::onSave()
{
    return true;
}

void MonitoringMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    addButtonsRow(true);
    finishContent();
}
