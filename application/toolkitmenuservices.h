#ifndef APPLICATION_TOOLKITMENUSERVICES_H
#define APPLICATION_TOOLKITMENUSERVICES_H

#include "application/menuservices.h"

// The menu toolkit's answers to the application core: the one menu frame,
// made at start-up and painted and fed input in menu mode, and its main
// buttons.
class ToolkitMenuServices : public MenuServices
{
public:
    void createMenuFrame() override;
    void updateMainButtons() override;
};

// Installs the menu toolkit: the menu services, the application's menu host
// and the key kit of the measuring screen's panels. Start-up calls it before
// the application object's init.
void connectMenuServices();

#endif
