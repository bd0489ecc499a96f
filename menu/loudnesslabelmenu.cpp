/*
 * Shows three text fields for the bar labels of the group's programme-loudness type, each edited
 * with the full keyboard layout. The type is cast once in the constructor. A group whose type
 * isn't a LoudnessLoudnessType gets an empty page, and a type replaced after construction isn't
 * seen.
 */
#include "menu/loudnesslabelmenu.h"

#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/keyboard.h"
#include "menubase/layout.h"
#include "menubase/menumetrics.h"
#include "menubase/spacer.h"

#include <QCoreApplication>

LoudnessLabelMenu::LoudnessLabelMenu(AudioGroup *group)
    : m_audioGroup(group), m_loudnessType(dynamic_cast<LoudnessLoudnessType *>(group->getLoudnessType()))
{
}

QString LoudnessLabelMenu::getTitle()
{
    return QCoreApplication::translate("LoudnessLabelMenu", "Loudness Labels");
}

QString LoudnessLabelMenu::getHelpName()
{
    return QStringLiteral("LoudnessLabelMenu");
}

void LoudnessLabelMenu::show()
{
    createMainAndDetailContent(true);
    m_detailContent->removeAllChildren();
    m_detailContent->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    // Without a programme-loudness type, only the spacer is added.
    if (m_loudnessType) {
        startLocalToolbarAdd();
        addField(&m_loudnessType->MomentaryBarLabel, Keyboard::FullLayout);
        addField(&m_loudnessType->ShortBarLabel, Keyboard::FullLayout);
        addField(&m_loudnessType->IntegratedBarLabel, Keyboard::FullLayout);
    }
    new ExpandingSpacer(m_mainList);
    m_mainList->doLayout();
    m_mainList->repaint();
}
