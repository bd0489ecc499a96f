/*
 * Builds the menu lock setting page straight from globalConfig attributes: the code field always,
 * and the internal and external preset restrictions only while a code is set.
 */
#include "menu/menulocksettingmenu.h"

#include "config/globalconfig.h"
#include "menubase/group.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

void MenuLockSettingMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    addField(&globalConfig.MenuLockPin, true);
    // With the lock off the restrictions are hidden; they appear only on a build made after a code
    // is chosen.
    if (globalConfig.MenuLockPin.getValue() != MenuLockPinOff) {
        new Subtitle(m_mainList, QCoreApplication::translate("MenuLockSettingMenu", "Load or Edit Preset Restrictions"));
        const QString enabled = QCoreApplication::translate("MenuLockSettingMenu", "Enabled");
        const QString disabled = QCoreApplication::translate("MenuLockSettingMenu", "Disabled");
        // Both restrictions share the same Enabled and Disabled labels.
        addField(&globalConfig.MenuLockInternal, enabled, disabled);
        addField(&globalConfig.MenuLockExternal, enabled, disabled);
    }
    finishContent();
}

QString MenuLockSettingMenu::getTitle()
{
    return QCoreApplication::translate("MenuLockSettingMenu", "Menu Lock Setting Menu");
}

QString MenuLockSettingMenu::getHelpName()
{
    return QStringLiteral("MenuLockSettingMenu");
}
