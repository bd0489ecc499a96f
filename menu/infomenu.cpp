/*
 * Builds the unit's identity page as a column of read-only info buttons, with every value read
 * again from the global config and its host each time show runs.
 */
#include "menu/infomenu.h"

#include "config/globalconfig.h"
#include "config/globalconfighost.h"

#include <QCoreApplication>

void InfoMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // The host may be absent; its three values then show as empty strings.
    GlobalConfigHost *host = GlobalConfig::host();
    addInfoButton(tr("Software Version"), host ? host->firmwareVersion() : QString());
    addInfoButton(tr("Hardware ID"), host ? host->chipId() : QString());
    addInfoButton(tr("Serial Number"), globalConfig.AppSerialNumber.getValue());
    addInfoButton(tr("Model Number"), globalConfig.AppModelNumber.getValue());
    addInfoButton(tr("Ethernet MAC"), host ? host->macAddress() : QString());
    // The restart counter is listed only while the application debug flag is set.
    if (globalConfig.AppDebug.value)
        addInfoButton(tr("Restart Counter"), QString::asprintf("%i", globalConfig.DebugRestartCounter.value));
    finishContent();
}

QString InfoMenu::getTitle()
{
    return tr("Info");
}

QString InfoMenu::getHelpName()
{
    return QStringLiteral("InfoMenu");
}
