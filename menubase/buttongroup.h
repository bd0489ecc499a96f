#ifndef MENUBASE_BUTTONGROUP_H
#define MENUBASE_BUTTONGROUP_H

#include "menubase/group.h"

#include <QColor>

// A container painted as a filled rounded panel in its own colour (the
// label colour unless the owner sets another): frames groups of buttons and
// is the base of the sliders.
class ButtonGroup : public Group
{
public:
    explicit ButtonGroup(Widget *parent);
    void paint(QPainter *painter) override;

    QColor m_color;
};

#endif
