#ifndef MENUBASE_LABELEDBUTTON_H
#define MENUBASE_LABELEDBUTTON_H

#include "menubase/event.h"
#include "menubase/leftlabel.h"

class MenuButton;

// The standard labelled field of the pages: the label in the left column,
// a menu button filling the rest.
class LabeledButton : public LeftLabel
{
public:
    LabeledButton(const QString &label, const QString &text, Widget *parent, int labelPercent);
    // With the menu label percent.
    LabeledButton(const QString &label, const QString &text, Widget *parent);

    void addEvent(const EventPtr &event);

    MenuButton *m_button;
};

#endif
