#ifndef MENUBASE_MENUTOOLBAR_H
#define MENUBASE_MENUTOOLBAR_H

#include "menubase/group.h"

// A panel holding a row of buttons with 6-pixel borders.
class MenuToolbar : public FilledGroup
{
public:
    explicit MenuToolbar(Widget *parent);

    // The buttons share the row equally while every text fits its share;
    // when one would be cut and all texts fit the row, each button gets a
    // width after its own text.
    // True when the widths changed, so that the row is laid out again.
    bool weighButtons();
};

#endif
