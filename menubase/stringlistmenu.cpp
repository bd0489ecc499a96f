/*
 * Maps the item list onto a string attribute. Item texts come from m_items, in the scale form
 * through the installed scale display names. The current index is the position of the attribute's
 * value in the list. select writes the chosen item back and, when asked, rebuilds the page.
 */
#include "menubase/stringlistmenu.h"

#include "datamodel/stringattribute.h"
#include "menubase/menuscreen.h"
#include "menubase/scaledisplaynames.h"

#include <QCoreApplication>

int StringListMenu::getItemCount()
{
    return m_items.size();
}

QString StringListMenu::getItemText(int i)
{
    if (i < 0 || i >= m_items.size())
        return QString();
    if (!m_showScaleNames)
        return m_items.at(i);
    const ScaleDisplayNames *names = ScaleDisplayNames::instance();
    // With no display-name table installed, the raw item text is shown.
    return names ? names->getScaleDisplayName(m_items.at(i)) : m_items.at(i);
}

QString StringListMenu::getButtonText(int i)
{
    if (!m_labelInButton)
        return getItemText(i);
    return m_attribute->getLabel() + QLatin1Char('\n') + getItemText(i);
}

int StringListMenu::getCurrentIndex()
{
    // A value missing from the list gives indexOf -1, so the first item shows as current.
    return std::max(0, int(m_items.indexOf(m_attribute->getValue())));
}

void StringListMenu::select(int i)
{
    // An index outside the list writes an empty text.
    m_attribute->setValue(i >= 0 && i < m_items.size() ? m_items.at(i) : QString());
    if (m_rebuildOnSelect)
        m_screen->showThis();
}

void StringListMenu::setActiveField()
{
    m_screen->m_activeField = m_attribute;
}

void StringListMenu::updateSubtitle()
{
    m_screen->setDetailSubtitle(QCoreApplication::translate("Menu", "Selection: %1").arg(m_label));
}
