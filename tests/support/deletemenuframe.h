#ifndef TESTS_SUPPORT_DELETEMENUFRAME_H
#define TESTS_SUPPORT_DELETEMENUFRAME_H

#include "application/frameloop.h"
#include "menubase/menuframe.h"
#include "menubase/menuscreen.h"

// Deletes the menu frame that ToolkitMenuServices::createMenuFrame() made,
// with the pages it still holds, and leaves the frame loop no menu to paint;
// nothing where there is no frame.
inline void deleteMenuFrame()
{
    if (!menuFrame)
        return;
    for (MenuScreen *page : menuFrame->m_menuScreens)
        delete page;
    menuFrame->m_menuScreens.clear();
    delete menuFrame;
    menuFrame = nullptr;
    menuRootWidget = nullptr;
}

#endif
