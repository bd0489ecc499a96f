#ifndef MENUBASE_NUMBEREDIMAGEBUTTON_H
#define MENUBASE_NUMBEREDIMAGEBUTTON_H

#include "menubase/event.h"
#include "menubase/group.h"

#include <QColor>
#include <QString>

class MenuButton;

// A row of a number tab (a fifth of the width), a square icon a menu row
// high and a menu button taking the rest.
class NumberedImageButton : public Group
{
public:
    NumberedImageButton(const QString &iconFile, const QColor &frameColor, bool dashed, int number,
                        const QString &text, Widget *parent);

    void addEvent(const EventPtr &event);

    MenuButton *m_button;
};

#endif
