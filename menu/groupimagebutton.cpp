/*
 * Lays out one numbered row: the number as a LeftLabel sized by numberLabelPercent, then a colour
 * Marker and a MenuButton side by side inside that label. addEvent attaches events to the button
 * only, so touching the number or the mark runs nothing.
 */
#include "menu/groupimagebutton.h"

#include "menu/marker.h"
#include "menubase/layout.h"
#include "menubase/leftlabel.h"
#include "menubase/menubutton.h"

namespace {

const int numberLabelPercent = 20;

} // namespace

GroupImageButton::GroupImageButton(const QColor &color, int number, const QString &text, Widget *parent)
    : Group(parent)
{
    setLayout(new HorizontalLayout(0, 0, 0, 0));
    auto *label = new LeftLabel(this, QString::number(number), numberLabelPercent);
    auto *row = new Group(label);
    row->setLayout(new HorizontalLayout(0, 0, 0, 0));
    new Marker(color, row);
    m_button = new MenuButton(row, text);
}

void GroupImageButton::addEvent(const EventPtr &event)
{
    m_button->m_pressedEvents.addEvent(event);
}
