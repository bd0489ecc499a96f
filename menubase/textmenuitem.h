#ifndef MENUBASE_TEXTMENUITEM_H
#define MENUBASE_TEXTMENUITEM_H

#include "menubase/event.h"

class Group;
class MenuButton;
class MenuScreen;
class StringAttribute;

// A text field of a page: the on-screen keyboard in the detail area writes
// every key into the live setting and the field button.
class TextMenuItem : public Event
{
public:
    TextMenuItem(MenuScreen *screen, Group *parent, StringAttribute *attribute, bool compact, int keyboardType);

    void process() override;
    MenuButton *init();

    MenuScreen *m_screen;
    Group *m_parent;
    StringAttribute *m_attribute;
    bool m_compact;
    int m_keyboardType;
    MenuButton *m_button;
};

#endif
