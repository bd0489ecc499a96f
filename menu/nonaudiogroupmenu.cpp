/*
 * Shows the non-audio group's page: the common group page plus its active instruments and add
 * buttons. Creating an instrument by class name is handed to the group.
 */
#include "menu/nonaudiogroupmenu.h"

#include "config/instrumentgroup/nonaudiogroup.h"
#include "menubase/group.h"
#include "menubase/spacer.h"

#include <QCoreApplication>

NonAudioGroupMenu::NonAudioGroupMenu(NonAudioGroup *group) : InstrumentGroupMenu(group), m_nonAudioGroup(group) {}

QString NonAudioGroupMenu::getTitle()
{
    return QCoreApplication::translate("NonAudioGroupMenu", "Non Audio Group");
}

QString NonAudioGroupMenu::getHelpName()
{
    return QStringLiteral("NonAudioGroupMenu");
}

Instrument *NonAudioGroupMenu::createByType(const QString &className)
{
    return m_nonAudioGroup->createInstrument(className);
}

void NonAudioGroupMenu::show()
{
    InstrumentGroupMenu::show();
    showActiveInstruments();
    // An empty group switches straight into the add list, before the add buttons are placed.
    if (m_group->getInstruments().empty()) {
        m_listMode = ListAdd;
        onAddInstrument();
    }
    addInstrumentsButtons();
    // This page ends with its own layout and repaint instead of finishContent.
    new ExpandingSpacer(m_mainList);
    m_mainList->doLayout();
    m_mainList->repaint();
}
