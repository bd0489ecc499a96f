/*
 * Without a menu frame the answer is ignored, Yes included. Otherwise the page shown again is
 * whichever page the frame reports as active once the question page is deleted.
 */
#include "menubase/disabledemoquestionevent.h"

#include "config/globalconfig.h"
#include "menubase/menuframe.h"
#include "menubase/menuhost.h"

void DisableDemoQuestionEvent::onAnswer(bool yes)
{
    if (!menuFrame)
        return;
    menuFrame->deleteLastMenu();
    if (MenuScreen *page = menuFrame->getActiveMenuScreen())
        menuFrame->showMenuScreen(page);
    if (!yes)
        return;
    globalConfig.Demo.setValue(false);
    if (MenuHost *host = MenuHost::instance())
        host->saveConfiguration();
}
