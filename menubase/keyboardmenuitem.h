#ifndef MENUBASE_KEYBOARDMENUITEM_H
#define MENUBASE_KEYBOARDMENUITEM_H

#include "menubase/event.h"

#include <QString>

class Attribute;
class Group;
class MenuButton;
class MenuScreen;

// A field of a page typed on the on-screen keyboard: its button opens the
// keyboard in the detail area (at once when the field is the page's active
// one), and every key writes the text into the live setting and the button.
// The text and integer fields differ only in how they read and write their
// setting.
class KeyboardMenuItem : public Event
{
public:
    void process() override;
    MenuButton *init();

protected:
    KeyboardMenuItem(MenuScreen *screen, Group *parent, Attribute *attribute, bool compact, int keyboardType);

    // The setting's value as the field shows it, and the keyboard's text
    // written into the setting.
    virtual QString valueText() const = 0;
    virtual void store(const QString &text) = 0;

private:
    class ChangeEvent;

    MenuScreen *m_screen;
    Group *m_parent;
    Attribute *m_field;
    bool m_compact;
    int m_keyboardType;
    MenuButton *m_button = nullptr;
};

#endif
