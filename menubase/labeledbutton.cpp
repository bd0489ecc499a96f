/*
 * Builds the labelled button row on LeftLabel and forwards added events to the button's pressed
 * events. The shorter constructor takes the label width from the palette.
 */
#include "menubase/labeledbutton.h"

#include "menubase/menubutton.h"
#include "menubase/menupalette.h"

LabeledButton::LabeledButton(const QString &label, const QString &text, Widget *parent, int labelPercent)
    : LeftLabel(parent, label, labelPercent), m_button(new MenuButton(this, text))
{
}

LabeledButton::LabeledButton(const QString &label, const QString &text, Widget *parent)
    : LabeledButton(label, text, parent, menuPalette().m_labelPercent)
{
}

void LabeledButton::addEvent(const EventPtr &event)
{
    m_button->m_pressedEvents.addEvent(event);
}
