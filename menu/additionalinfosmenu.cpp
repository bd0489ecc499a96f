/*
 * Builds a page of four global display settings that are edited in place on the global
 * configuration; two of them are on/off switches.
 */
#include "menu/additionalinfosmenu.h"

#include "config/globalconfig.h"
#include "menubase/menumetrics.h"

#include <QCoreApplication>

void AdditionalInfosMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    setMainSubtitle(tr("Additional Infos"));
    addField(&globalConfig.GroupTitleMode, false);
    // The shared menu texts for on and off label the two states of these switch settings.
    addField(&globalConfig.LoudnessStandardInfoEnabled, menuText(QT_TRANSLATE_NOOP("Menu", "on")),
             menuText(QT_TRANSLATE_NOOP("Menu", "off")));
    addField(&globalConfig.UnitsEnabled, menuText(QT_TRANSLATE_NOOP("Menu", "on")),
             menuText(QT_TRANSLATE_NOOP("Menu", "off")));
    addField(&globalConfig.DecimalDigits, false);
    finishContent();
}

QString AdditionalInfosMenu::getTitle()
{
    return tr("Additional Infos");
}

QString AdditionalInfosMenu::getHelpName()
{
    return QStringLiteral("AdditionaInfosMenu");
}
