#ifndef VIEW_WIDGET_H
#define VIEW_WIDGET_H

#include <memory>
#include <vector>

class Action;
class LayoutManager;
class QPainter;

// Base of the program's own retained widget tree (not a Qt widget): geometry
// relative to the parent, inherited visibility, owned children and layout,
// the painting passes with their per-page repaint counters, and input
// forwarding to the children, topmost first.
class Widget
{
public:
    Widget(int x0, int y0, int width, int height, Widget *parent);
    virtual ~Widget();

    Widget(const Widget &) = delete;
    Widget &operator=(const Widget &) = delete;

    virtual void paintStaticBackground() {}
    virtual void paintStaticBackgroundRecursive();
    virtual void paintStaticForeground() {}
    virtual void paintStaticForegroundRecursive();
    virtual void paintDynamic() {}
    virtual void paintDynamicRecursive();
    virtual void paintDynamicFramebuffer() {}
    virtual void paintDynamicFramebufferRecursive();
    virtual void paintFast() {}
    virtual void paintFastRecursive();
    virtual void paintDynamicPost() {}
    virtual void setClipping() {}
    virtual void paintUpdate() {}
    virtual void paintUpdateFramebuffer() {}
    virtual void paint(QPainter *painter);
    virtual void repaint();
    virtual bool intersectsClipping(QPainter *painter);
    virtual int getWidth() { return m_width; }
    virtual void setWidth(int width) { m_width = width; }
    virtual int getHeight() { return m_height; }
    virtual void setHeight(int height) { m_height = height; }
    virtual bool mousePressed(int x, int y);
    virtual bool mouseReleased(int x, int y);
    virtual bool mouseSlide(int x, int y);
    virtual bool keyPressed(int key);
    virtual bool keyReleased(int key);
    virtual void doLayout();
    virtual int getLayoutWidth();
    virtual int getLayoutHeight();
    virtual bool isHorizontalFixed();
    virtual bool isVerticalFixed();
    virtual void onMenuVSync() {}
    // Whether the frame's painting passes paint the widget and its children.
    // A widget that shows something else in place of its content answers
    // false and draws that in its own override of a pass (an instrument view
    // too small for its instrument draws its notice in paintDynamicRecursive);
    // only the update pass, which goes before the others, still runs. Nor
    // does a press or a slide reach its children.
    virtual bool isContentShown() { return true; }

    void add(Widget *child);
    void setBounds(int x0, int y0, int width, int height);
    bool isVisible() const;
    void setVisible(bool visible);
    int getScreenX0() const;
    int getScreenY0() const;
    bool isInside(int x, int y) const;
    void paintRecursive(QPainter *painter);
    void paintUpdateRecursive();
    void paintUpdateFramebufferRecursive();
    void onMenuVSyncRecursive();
    void clearBackground();
    int getClippingLine();
    void setLayout(LayoutManager *layout);
    void removeAllChildren();
    void removeChild(Widget *child);
    void removeAndNotDeleteChild(Widget *child);
    void replaceAndDeleteChild(Widget *old, Widget *replacement);
    // Fills the widget with one button per action that is on its key panel
    // or has a key function: a row for orientation 1, else a column, all
    // buttons with one text size that fits every label.
    void addActions(const std::vector<std::shared_ptr<Action>> &actions, int orientation);

    Widget *parent() const { return m_parent; }
    const std::vector<Widget *> &children() const { return m_children; }

    // A token that reads this widget while it lives and null afterwards; the
    // weak references of WidgetPointer share it.
    std::shared_ptr<Widget *> lifeToken();

    int m_x0;
    int m_y0;
    int m_width;
    int m_height;
    int m_paintUpdateCount;
    int m_paintUpdateFramebufferCount;
    bool m_visible;
    std::vector<Widget *> m_children;
    Widget *m_parent;
    LayoutManager *m_layout;
    int m_expandHorizontal;
    int m_expandVertical;
    float m_horizontalFactor;
    float m_verticalFactor;

private:
    // One painting pass over the visible subtree: the widget's own hook,
    // then the children's passes in list order.
    void paintPass(bool clipping, void (Widget::*paintHook)(), void (Widget::*childPass)());
    void paintDynamicAndPost();
    void deleteChildren(std::vector<Widget *> children);

    std::shared_ptr<Widget *> m_lifeToken;
};

// Keeps the drawing of a frame above the visible action control bar.
void setControlbarClipping();

#endif
