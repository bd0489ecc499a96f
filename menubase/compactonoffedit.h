#ifndef MENUBASE_COMPACTONOFFEDIT_H
#define MENUBASE_COMPACTONOFFEDIT_H

#include "menubase/event.h"

class BoolAttribute;
class Group;
class MenuButton;
class MenuScreen;

// A one-button switch for a compact row: each press flips the setting and
// the button's second line between "on" and "off".
class CompactOnOffEdit : public Event
{
public:
    CompactOnOffEdit(MenuScreen *screen, Group *parent, BoolAttribute *attribute);
    ~CompactOnOffEdit() override;

    void process() override;
    MenuButton *init();
    void updateButtonText();

    MenuScreen *m_screen;
    Group *m_parent;
    BoolAttribute *m_attribute;
    MenuButton *m_button;
};

#endif
