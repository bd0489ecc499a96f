#ifndef TESTS_SUPPORT_DELETEMENUFRAME_H
#define TESTS_SUPPORT_DELETEMENUFRAME_H

#include "menubase/menuframe.h"
#include "menubase/menuscreen.h"

// Deletes the menu frame with the pages it still holds; nothing where there
// is no frame. The application's tests also take it from the frame loop.
inline void deleteMenuFrame()
{
    if (!menuFrame)
        return;
    for (MenuScreen *page : menuFrame->m_menuScreens)
        delete page;
    menuFrame->m_menuScreens.clear();
    delete menuFrame;
    menuFrame = nullptr;
}

#endif
