#ifndef MENUBASE_ATTRIBUTECOLOREDIT_H
#define MENUBASE_ATTRIBUTECOLOREDIT_H

#include "menubase/coloredit.h"

class IdentifierColorAttribute;
class InstrumentColorAttribute;
class MenuScreen;
template <class T>
class NumericAttribute;

// The colour field of a page bound to a live colour setting: a choice is
// written straight into the setting's value (no range check, no rebuild of
// the page); opening the slider names the field in the detail heading and
// makes the setting the page's active field. The two palettes share the
// code; Edit is the palette's edit class.
template <class Edit>
class AttributeColorEdit : public Edit
{
public:
    AttributeColorEdit(Group *parent, Widget *detail, MenuScreen *screen, NumericAttribute<int> *attribute);

    void setValue(int index) override;
    int getValue() override;
    int getDefaultValue() override;
    void onActivate() override;

    MenuScreen *m_screen;
    NumericAttribute<int> *m_attribute;
};

extern template class AttributeColorEdit<InstrumentColorEdit>;
extern template class AttributeColorEdit<IdentifierColorEdit>;

// A setting of the instrument palette (bar and display colours).
class AttributeInstrumentColorEdit : public AttributeColorEdit<InstrumentColorEdit>
{
public:
    AttributeInstrumentColorEdit(Group *parent, Widget *detail, MenuScreen *screen,
                                 InstrumentColorAttribute *attribute);
};

// A setting of the identifier palette (the colours that tell groups apart).
class AttributeIdentifierColorEdit : public AttributeColorEdit<IdentifierColorEdit>
{
public:
    AttributeIdentifierColorEdit(Group *parent, Widget *detail, MenuScreen *screen,
                                 IdentifierColorAttribute *attribute);
};

#endif
