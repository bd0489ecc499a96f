#ifndef MENUBASE_MENUTOOLBAR_H
#define MENUBASE_MENUTOOLBAR_H

#include "menubase/group.h"

// A panel holding a row of buttons with 6-pixel borders.
class MenuToolbar : public FilledGroup
{
public:
    explicit MenuToolbar(Widget *parent);
};

#endif
