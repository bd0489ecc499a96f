/*
 * Presents a BoolAttribute as a two-item list: index 0 is the on text and true, index 1 the off
 * text and false. Selecting writes the attribute and, when m_rebuildOnSelect is set, shows the
 * screen again.
 */
#include "menubase/boolonoffmenu.h"

#include "datamodel/boolattribute.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>

int BoolOnOffMenu::getItemCount()
{
    return 2;
}

QString BoolOnOffMenu::getItemText(int i)
{
    // Any index other than 0 gives the off text.
    return i != 0 ? m_offText : m_onText;
}

QString BoolOnOffMenu::getButtonText(int i)
{
    if (!m_labelInButton)
        return getItemText(i);
    return m_attribute->getLabel() + QLatin1Char('\n') + getItemText(i);
}

int BoolOnOffMenu::getCurrentIndex()
{
    return m_attribute->value ? 0 : 1;
}

void BoolOnOffMenu::select(int i)
{
    m_attribute->setValue(i == 0);
    if (m_rebuildOnSelect)
        m_screen->showThis();
}

void BoolOnOffMenu::setActiveField()
{
    m_screen->m_activeField = m_attribute;
}

void BoolOnOffMenu::updateSubtitle()
{
    m_screen->setDetailSubtitle(QCoreApplication::translate("Menu", "Selection: %1").arg(m_label));
}
