#include "menubase/menutoolbar.h"

#include "menubase/layout.h"

MenuToolbar::MenuToolbar(Widget *parent) : FilledGroup(parent)
{
    setLayout(new HorizontalLayout(6, 6, 6, 6));
}
