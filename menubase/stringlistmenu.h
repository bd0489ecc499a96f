#ifndef MENUBASE_STRINGLISTMENU_H
#define MENUBASE_STRINGLISTMENU_H

#include "menubase/menuitemlist.h"

#include <QStringList>

class MenuScreen;
class StringAttribute;

// A text setting chosen from a list of texts; in its scale form the items
// are meter scale names, shown by the scales' display names.
class StringListMenu : public MenuItemList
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

    QStringList m_items;
    MenuScreen *m_screen = nullptr;
    StringAttribute *m_attribute = nullptr;
    bool m_rebuildOnSelect = false;
    bool m_labelInButton = false;
    bool m_showScaleNames = false;
};

#endif
