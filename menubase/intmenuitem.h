#ifndef MENUBASE_INTMENUITEM_H
#define MENUBASE_INTMENUITEM_H

#include "menubase/event.h"

class Group;
class MenuButton;
class MenuScreen;
template <class T>
class NumericAttribute;

// An integer field typed on the digit keyboard: every key reads the text as
// a decimal number (saturated to the int range, 0 without digits) into the
// live setting.
class IntMenuItem : public Event
{
public:
    IntMenuItem(MenuScreen *screen, Group *parent, NumericAttribute<int> *attribute, bool compact,
                int keyboardType);

    void process() override;
    MenuButton *init();

    MenuScreen *m_screen;
    Group *m_parent;
    NumericAttribute<int> *m_attribute;
    bool m_compact;
    int m_keyboardType;
    MenuButton *m_button;
};

#endif
