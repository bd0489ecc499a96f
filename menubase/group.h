#ifndef MENUBASE_GROUP_H
#define MENUBASE_GROUP_H

#include "view/widget.h"

// A plain container of the menu, expanding both ways.
class Group : public Widget
{
public:
    explicit Group(Widget *parent) : Widget(0, 0, 0, 0, parent) {}
};

// A container painted as a rounded panel in the panel colour.
class FilledGroup : public Group
{
public:
    explicit FilledGroup(Widget *parent) : Group(parent) {}
    void paint(QPainter *painter) override;
};

#endif
