/*
 * Declares the two-item list over a BoolAttribute. The texts, screen and attribute are filled in
 * after construction, and the list methods dereference the screen and attribute.
 */
#ifndef MENUBASE_BOOLONOFFMENU_H
#define MENUBASE_BOOLONOFFMENU_H

#include "menubase/menuitemlist.h"

class BoolAttribute;
class MenuScreen;

// A switch setting chosen from two texts, the one for true first.
class BoolOnOffMenu : public MenuItemList
{
public:
    using MenuItemList::MenuItemList;

    int getItemCount() override;
    QString getItemText(int i) override;
    QString getButtonText(int i) override;
    int getCurrentIndex() override;
    void select(int i) override;
    void setActiveField() override;
    void updateSubtitle() override;

    QString m_onText;
    QString m_offText;
    MenuScreen *m_screen = nullptr;
    BoolAttribute *m_attribute = nullptr;
    bool m_rebuildOnSelect = false;
    // Puts the attribute's label on a first line above the item text in the button.
    bool m_labelInButton = false;
};

#endif
