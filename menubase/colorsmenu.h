#ifndef MENUBASE_COLORSMENU_H
#define MENUBASE_COLORSMENU_H

#include "menubase/event.h"

#include <QString>

#include <vector>

class Group;
class InstrumentColorAttribute;
class MenuButton;
class MenuScreen;
class Widget;

// A field that gathers several instrument colours under one button: a press
// lists one colour field per setting in the detail area, and below the list
// the colour slider of the row touched last. The settings are the caller's;
// the list is a copy of their addresses.
class ColorsMenu : public Event
{
public:
    ColorsMenu(const QString &label, Group *parent, Widget *detail,
               const std::vector<InstrumentColorAttribute *> &attributes, MenuScreen *screen);
    ~ColorsMenu() override;

    void process() override;

    // Makes the field button in the parent and attaches this menu to it;
    // when selected, selects it and opens the list at once.
    MenuButton *init(bool selected);

    QString m_label;
    Group *m_parent;
    Widget *m_detail;
    std::vector<InstrumentColorAttribute *> m_attributes;
    MenuScreen *m_screen;
    MenuButton *m_button;
};

#endif
