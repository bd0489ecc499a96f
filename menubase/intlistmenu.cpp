/*
 * Adapts the generic item-list menu to an int setting. The items and their labels come from the
 * channel combinations, the current index is the setting's value, and a choice writes that value
 * directly.
 */
#include "menubase/intlistmenu.h"

#include "datamodel/numericattribute.h"
#include "menubase/channelcombinationchoices.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>

IntListMenu::IntListMenu(Group *parent, Widget *detail, const QString &label,
                         std::unique_ptr<ChannelCombinationChoices> combinations)
    : MenuItemList(parent, detail, label), m_combinations(std::move(combinations))
{
}

IntListMenu::~IntListMenu() = default;

int IntListMenu::getItemCount()
{
    return m_combinations->getCount();
}

QString IntListMenu::getItemText(int i)
{
    return m_combinations->getLabel(i);
}

QString IntListMenu::getButtonText(int i)
{
    if (!m_labelInButton)
        return getItemText(i);
    // With m_labelInButton set, the button shows the setting's label on one line and the chosen
    // text on the next.
    return m_attribute->getLabel() + QLatin1Char('\n') + getItemText(i);
}

// m_screen and m_attribute start null, so they must be set before these methods run.
int IntListMenu::getCurrentIndex()
{
    return m_attribute->value;
}

void IntListMenu::select(int i)
{
    m_attribute->value = i;
}

void IntListMenu::setActiveField()
{
    m_screen->m_activeField = m_attribute;
}

void IntListMenu::updateSubtitle()
{
    m_screen->setDetailSubtitle(QCoreApplication::translate("Menu", "Selection: %1").arg(m_label));
}
