#ifndef APPLICATION_TOOLKITMENUSERVICES_H
#define APPLICATION_TOOLKITMENUSERVICES_H

#include "application/menuservices.h"

// The menu toolkit's answers to the application core: the one menu frame,
// made at start-up and painted and fed input in menu mode, its main
// buttons, and its closing (posted: the measuring screen is rebuilt in the
// next frame).
class ToolkitMenuServices : public MenuServices
{
public:
    void createMenuFrame() override;
    void updateMainButtons() override;
    void closeMenu() override;
};

// Installs the menu toolkit: the menu services, the application's menu host
// and the key kit of the measuring screen's panels. Start-up calls it before
// the application object's init.
void connectMenuServices();

#endif
