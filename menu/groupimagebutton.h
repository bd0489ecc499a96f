#ifndef MENU_GROUPIMAGEBUTTON_H
#define MENU_GROUPIMAGEBUTTON_H

#include "menubase/event.h"
#include "menubase/group.h"

#include <QColor>

class MenuButton;

// One numbered group button of the preset editor: the number as label, the
// group's colour mark and a button with the group's name.
class GroupImageButton : public Group
{
public:
    GroupImageButton(const QColor &color, int number, const QString &text, Widget *parent);

    // Touching the button runs the event.
    void addEvent(const EventPtr &event);

    MenuButton *m_button;
};

#endif
