/*
 * Ties the keyboard menu item to a string attribute: the shown value is the attribute's value, and
 * each stored text is written straight into it.
 */
#include "menubase/textmenuitem.h"

#include "datamodel/stringattribute.h"

TextMenuItem::TextMenuItem(MenuScreen *screen, Group *parent, StringAttribute *attribute, bool compact,
                           int keyboardType)
    : KeyboardMenuItem(screen, parent, attribute, compact, keyboardType), m_attribute(attribute)
{
}

QString TextMenuItem::valueText() const
{
    return m_attribute->getValue();
}

void TextMenuItem::store(const QString &text)
{
    m_attribute->setValue(text);
}
