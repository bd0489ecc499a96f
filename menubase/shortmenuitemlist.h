#ifndef MENUBASE_SHORTMENUITEMLIST_H
#define MENUBASE_SHORTMENUITEMLIST_H

#include "menubase/event.h"

#include <QString>

class Group;
class MenuButton;
class Widget;

// A list editor that shows its choices inline, one button per item in a row
// of the page's main list. A press writes the item, then runs afterSelect.
class ShortMenuItemList : public Event
{
public:
    using ShortMenuItemListEvent = MemberEvent<ShortMenuItemList>;
    using ShortMenuItemListIntEvent = MemberIntEvent<ShortMenuItemList>;

    explicit ShortMenuItemList(Group *parent, const QString &label = QString());
    ~ShortMenuItemList() override;

    void process() override;
    virtual int getItemCount() = 0;
    virtual QString getItemText(int i) = 0;
    virtual int getCurrentIndex() = 0;
    virtual void select(int i) = 0;
    virtual void afterSelect() {}

    void init();
    void onItemSelect(int i);
    MenuButton *createItemButton(Widget *parent, const QString &text, void (ShortMenuItemList::*member)(int),
                                 int index);
    MenuButton *createItemButton(Widget *parent, const QString &text, void (ShortMenuItemList::*member)());

    Group *m_parent;
    QString m_label;
};

#endif
