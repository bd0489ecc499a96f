#ifndef VIEW_LAYOUTMANAGER_H
#define VIEW_LAYOUTMANAGER_H

class Widget;

// Base of the layouts that place a widget's children. The row and column
// layouts themselves belong to the menu toolkit.
class LayoutManager
{
public:
    LayoutManager(int left, int top, int right, int bottom)
        : m_left(left), m_top(top), m_right(right), m_bottom(bottom)
    {
    }
    virtual ~LayoutManager() = default;
    virtual void doLayout() = 0;
    virtual int getLayoutWidth() = 0;
    virtual int getLayoutHeight() = 0;
    virtual bool isHorizontalFixed() = 0;
    virtual bool isVerticalFixed() = 0;

    int m_left;
    int m_top;
    int m_right;
    int m_bottom;
    int m_distance = 4;
    Widget *m_owner = nullptr;
};

#endif
