#ifndef APPLICATION_MENUSERVICES_H
#define APPLICATION_MENUSERVICES_H

#include "utility/installable.h"

// What the application core asks of the menus: the one menu frame, made at
// start-up, its main buttons, brought up to date after events ran in menu
// mode, and closing it. Every call that an implementation does not override does
// nothing.
class MenuServices : public Installable<MenuServices>
{
public:
    virtual ~MenuServices();

    virtual void createMenuFrame();
    virtual void updateMainButtons();
    virtual void closeMenu();
};

#endif
