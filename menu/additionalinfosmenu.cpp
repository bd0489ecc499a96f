#include "menu/additionalinfosmenu.h"

#include "config/globalconfig.h"
#include "menubase/menumetrics.h"

#include <QCoreApplication>

QString AdditionalInfosMenu::tr(const char *text)
{
    return QCoreApplication::translate("AdditionaInfosMenu", text);
}

void AdditionalInfosMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    setMainSubtitle(tr("Additional Infos"));
    addField(&globalConfig.GroupTitleMode, false);
    addField(&globalConfig.LoudnessStandardInfoEnabled, menuText("on"), menuText("off"));
    addField(&globalConfig.UnitsEnabled, menuText("on"), menuText("off"));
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
