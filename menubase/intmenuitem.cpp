/*
 * Gives the keyboard field its int reading and writing. The shown text is the setting's own string
 * form, and typed text is parsed by decimalTextToInt.
 */
#include "menubase/intmenuitem.h"

#include "datamodel/numericattribute.h"
#include "menubase/textfield.h"

IntMenuItem::IntMenuItem(MenuScreen *screen, Group *parent, NumericAttribute<int> *attribute, bool compact,
                         int keyboardType)
    : KeyboardMenuItem(screen, parent, attribute, compact, keyboardType), m_attribute(attribute)
{
}

QString IntMenuItem::valueText() const
{
    return m_attribute->getAsString();
}

void IntMenuItem::store(const QString &text)
{
    m_attribute->value = decimalTextToInt(text);
}
