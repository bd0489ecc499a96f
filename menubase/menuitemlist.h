#ifndef MENUBASE_MENUITEMLIST_H
#define MENUBASE_MENUITEMLIST_H

#include "menubase/event.h"

#include <QString>

class Group;
class MenuButton;
class Widget;

// Base of the list editors: the field button shows the current choice; a
// press fills the page's detail area with one button per choice, and a
// choice is written into the live setting at once. The choices, their texts
// and the write-back belong to the subclass. The editor is the field
// button's event and lives as long as the button.
class MenuItemList : public Event
{
public:
    using MenuItemListEvent = MemberEvent<MenuItemList>;
    using MenuItemListIntEvent = MemberIntEvent<MenuItemList>;

    MenuItemList(Group *parent, Widget *detail, const QString &label);
    ~MenuItemList() override;

    void process() override;
    virtual int getItemCount() = 0;
    virtual QString getItemText(int i) = 0;
    virtual QString getButtonText(int i);
    virtual int getCurrentIndex() = 0;
    virtual void select(int i) = 0;
    virtual void setActiveField() = 0;
    virtual void updateSubtitle() = 0;
    virtual void showDetailMenu();

    // Makes the field button (a labelled row, or a plain button) and, when
    // open, selects it and shows the choices at once.
    MenuButton *init(bool open, bool labelled);
    void onItemSelect(int i);
    // A button under parent whose press calls member(index) on this list.
    MenuButton *createItemButton(Widget *parent, const QString &text, void (MenuItemList::*member)(int),
                                 int index);
    MenuButton *createItemButton(Widget *parent, const QString &text, void (MenuItemList::*member)());

    Group *m_parent;
    Widget *m_detail;
    QString m_label;
    MenuButton *m_button;
    int m_columns;
};

#endif
