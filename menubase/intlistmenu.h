#ifndef MENUBASE_INTLISTMENU_H
#define MENUBASE_INTLISTMENU_H

#include "menubase/menuitemlist.h"

#include <memory>

class ChannelCombinationChoices;
class MenuScreen;
template <class T>
class NumericAttribute;

// An int setting that holds the index of one of an audio group's channel
// combinations, chosen by the combinations' labels for that group. A choice
// writes the index and never rebuilds the page.
class IntListMenu : public MenuItemList
{
public:
    IntListMenu(Group *parent, Widget *detail, const QString &label,
                std::unique_ptr<ChannelCombinationChoices> combinations);
    ~IntListMenu() override;

    int getItemCount() override;
    QString getItemText(int i) override;
    QString getButtonText(int i) override;
    int getCurrentIndex() override;
    void select(int i) override;
    void setActiveField() override;
    void updateSubtitle() override;

    std::unique_ptr<ChannelCombinationChoices> m_combinations;
    MenuScreen *m_screen = nullptr;
    NumericAttribute<int> *m_attribute = nullptr;
    bool m_labelInButton = true;
};

#endif
