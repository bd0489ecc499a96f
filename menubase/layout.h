#ifndef MENUBASE_LAYOUT_H
#define MENUBASE_LAYOUT_H

#include "view/layoutmanager.h"

#include <vector>

// The layouts of the menu: a column, a row, and a row whose first cell takes
// a fixed percentage of the width (the label column of a labelled field).
// They keep no list of their own: every run walks the owner's children in
// order, visible or not, in whole pixels. Fixed children keep their layout
// size along the axis; the others share what is left by their float weights.
// A share never goes below 0, also when the fixed content needs more room
// than the owner has.
class VerticalLayout : public LayoutManager
{
public:
    VerticalLayout(int left, int top, int right, int bottom) : LayoutManager(left, top, right, bottom) {}

    void doLayout() override;
    int getLayoutWidth() override;
    int getLayoutHeight() override;
    bool isHorizontalFixed() override;
    bool isVerticalFixed() override;

    void setBorder(int left, int top, int right, int bottom);
    void setDistance(int distance) { m_distance = distance; }
};

class HorizontalLayout : public LayoutManager
{
public:
    HorizontalLayout(int left, int top, int right, int bottom) : LayoutManager(left, top, right, bottom) {}

    void doLayout() override;
    int getLayoutWidth() override;
    int getLayoutHeight() override;
    bool isHorizontalFixed() override;
    bool isVerticalFixed() override;

    void setBorder(int left, int top, int right, int bottom);
    void setDistance(int distance) { m_distance = distance; }

protected:
    // The height every child of the row gets.
    int rowHeight();
};

// A column whose first child gets at least the height down to the end of
// its content (the last child of its column that has a height of its own,
// every child at its layout height), the others sharing the rest as
// VerticalLayout shares: the upright page, whose main list must not run
// under the detail area below it. While the first child's content ends
// before the next child begins at an equal share, it places as
// VerticalLayout.
class FirstNeedsLayout : public VerticalLayout
{
public:
    using VerticalLayout::VerticalLayout;

    void doLayout() override;

    // Where the content of a widget ends, from its top: the end of its last
    // child with a height (a column's children counted down in its own
    // layout), the widget's layout height where it is no column.
    static int contentEnd(Widget *widget);
};

// A row that may break into several: the children in order, each row but
// the last as full as the first (a row of rows - 1 fewer children leaves
// the rest to the last); each row shares the width as HorizontalLayout
// does, and the rows stand together in the vertical middle of the owner.
// With one row and an owner of its own height it places as HorizontalLayout.
class RowsLayout : public HorizontalLayout
{
public:
    using HorizontalLayout::HorizontalLayout;

    void doLayout() override;
    int getLayoutHeight() override;

    // The children of each row, in order.
    std::vector<std::vector<Widget *>> rows() const;

    int m_rows = 1;
};

// A row whose first child gets m_percent % of the owner's width and whose
// other non-fixed children share the rest equally (the first of them also
// takes the remainder). With only one non-fixed child every child keeps its
// layout width.
class HorizontalPercentLayout : public HorizontalLayout
{
public:
    HorizontalPercentLayout(int percent, int left, int top, int right, int bottom)
        : HorizontalLayout(left, top, right, bottom), m_percent(percent)
    {
    }

    void doLayout() override;

    int m_percent;
};

#endif
