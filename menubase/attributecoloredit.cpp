/*
 * Implements the colour fields bound to a live NumericAttribute<int>. The palette edit reads and
 * writes the attribute's value and default directly. Activating the field puts its label in the
 * detail subtitle and makes the attribute the screen's active field. The template is instantiated
 * here for the two palettes, and the two named subclasses only pass their typed attributes on.
 */
#include "menubase/attributecoloredit.h"

#include "datamodel/identifiercolorattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>

template <class Edit>
AttributeColorEdit<Edit>::AttributeColorEdit(Group *parent, Widget *detail, MenuScreen *screen,
                                             NumericAttribute<int> *attribute)
    : Edit(parent, detail, attribute->getLabel()), m_screen(screen), m_attribute(attribute)
{
}

template <class Edit>
void AttributeColorEdit<Edit>::setValue(int index)
{
    // The index is stored as given, straight into the attribute's value.
    m_attribute->value = index;
}

template <class Edit>
int AttributeColorEdit<Edit>::getValue()
{
    return m_attribute->value;
}

template <class Edit>
int AttributeColorEdit<Edit>::getDefaultValue()
{
    return m_attribute->defaultValue;
}

template <class Edit>
void AttributeColorEdit<Edit>::onActivate()
{
    m_screen->setDetailSubtitle(QCoreApplication::translate("Menu", "Selection: %1").arg(this->m_label));
    m_screen->m_activeField = m_attribute;
}

// The member definitions exist only in this file, so other files can use just these two
// instantiations.
template class AttributeColorEdit<InstrumentColorEdit>;
template class AttributeColorEdit<IdentifierColorEdit>;

AttributeInstrumentColorEdit::AttributeInstrumentColorEdit(Group *parent, Widget *detail, MenuScreen *screen,
                                                           InstrumentColorAttribute *attribute)
    : AttributeColorEdit(parent, detail, screen, attribute)
{
}

AttributeIdentifierColorEdit::AttributeIdentifierColorEdit(Group *parent, Widget *detail, MenuScreen *screen,
                                                           IdentifierColorAttribute *attribute)
    : AttributeColorEdit(parent, detail, screen, attribute)
{
}
