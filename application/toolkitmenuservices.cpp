/*
 * Keeps the menu toolkit's service objects as file-scope instances and installs them. The service
 * methods act on the one menu frame and do nothing before it exists.
 */
#include "application/toolkitmenuservices.h"

#include "application/coremenuhost.h"
#include "application/frameloop.h"
#include "menubase/buttonkit.h"
#include "menubase/menuframe.h"

namespace {

ToolkitMenuServices menuServices;
CoreMenuHost menuHost;
ButtonKit buttonKit;

} // namespace

void ToolkitMenuServices::createMenuFrame()
{
    // A second call keeps the existing frame.
    if (menuFrame)
        return;
    // The frame is reachable before its widgets are built: they read the
    // palette through it.
    menuFrame = new MenuFrame;
    menuRootWidget = menuFrame;
    menuFrame->init();
}

void ToolkitMenuServices::updateMainButtons()
{
    if (menuFrame)
        menuFrame->updateMainButtons();
}

void ToolkitMenuServices::closeMenu()
{
    if (menuFrame)
        menuFrame->closeMenu();
}

void connectMenuServices()
{
    MenuServices::install(&menuServices);
    MenuHost::install(&menuHost);
    ActionButtonKit::install(&buttonKit);
}
