#ifndef MENUBASE_SPACER_H
#define MENUBASE_SPACER_H

#include "view/widget.h"

// Empty room in a menu layout, and the two separator lines built on it.

// Fixed in width.
class HorizontalSpacer : public Widget
{
public:
    HorizontalSpacer(int width, Widget *parent);
};

// Fixed in height.
class VerticalSpacer : public Widget
{
public:
    VerticalSpacer(int height, Widget *parent);
};

// Takes whatever room its layout hands out.
class ExpandingSpacer : public Widget
{
public:
    explicit ExpandingSpacer(Widget *parent) : Widget(0, 0, 0, 0, parent) {}
};

// Fixed in width at a percentage of its parent's width at the moment asked.
class ParentHorizontalPercentSpacer : public Widget
{
public:
    ParentHorizontalPercentSpacer(int percent, Widget *parent);
    int getWidth() override;
    int getLayoutWidth() override { return getWidth(); }

    int m_percent;
};

// A vertical separator filled with the label colour.
class VerticalLine : public HorizontalSpacer
{
public:
    VerticalLine(int width, Widget *parent) : HorizontalSpacer(width, parent) {}
    void paint(QPainter *painter) override;
};

// A horizontal separator filled with the label colour.
class HorizontalLine : public VerticalSpacer
{
public:
    HorizontalLine(int height, Widget *parent) : VerticalSpacer(height, parent) {}
    void paint(QPainter *painter) override;
};

#endif
