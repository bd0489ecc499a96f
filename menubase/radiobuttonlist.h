#ifndef MENUBASE_RADIOBUTTONLIST_H
#define MENUBASE_RADIOBUTTONLIST_H

#include "view/widgetpointer.h"

#include <memory>
#include <vector>

class MenuButton;

// A radio group of menu buttons: a press selects one member and deselects
// the others. Shared by its buttons and the page that built them. A member
// that is deleted leaves the group at once (the group only follows its
// members, it never keeps them alive), so a page may delete its buttons in
// any order while the group lives on.
class RadioButtonList
{
public:
    static std::shared_ptr<RadioButtonList> create();

    // Appends the button and makes this the button's group (its previous
    // group is released).
    void addButton(MenuButton *button);
    // The first selected member, or null.
    MenuButton *getSelectedButton();
    // Clears the selected and pressed state of every member and repaints it.
    void deselectAll();
    // The member at index (0 .. count - 1), null outside.
    MenuButton *getButton(int index);
    int getButtonCount();

private:
    RadioButtonList() = default;

    struct Member
    {
        MenuButton *button;
        WidgetPointer alive;
    };
    // Drops the members that were deleted.
    void prune();

    std::weak_ptr<RadioButtonList> m_self;
    std::vector<Member> m_buttons;
};

#endif
