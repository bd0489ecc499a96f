/*
 * Runs the program's own widget tree. Each widget owns its children and its layout. The
 * constructor registers the widget with its parent, and the destructor detaches it, deletes its
 * subtree and nulls its life token so that WidgetPointer reads null. The painting passes walk the
 * visible subtree parent first, in list order. Update passes run a limited number of frames after
 * each repaint. Input is offered to the children last first. Services such as event withdrawal,
 * menu repaint and clipping come from the installed WidgetHost, and each step is skipped when no
 * host is installed.
 */
#include "view/widget.h"

#include "view/actionbuttonkit.h"
#include "view/layoutmanager.h"
#include "view/rotation.h"
#include "view/widgethost.h"
#include "view/widgetpointer.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>

// The counters start at 3 and 4, the same values repaint sets, so a new widget gets its update
// passes in its first frames.
Widget::Widget(int x0, int y0, int width, int height, Widget *parent)
    : m_x0(x0),
      m_y0(y0),
      m_width(width),
      m_height(height),
      m_paintUpdateCount(3),
      m_paintUpdateFramebufferCount(4),
      m_visible(true),
      m_parent(parent),
      m_layout(nullptr),
      m_expandHorizontal(1),
      m_expandVertical(1),
      m_horizontalFactor(1.0f),
      m_verticalFactor(1.0f)
{
    // Registering with the parent makes the parent the owner; the widget is deleted with it.
    if (parent)
        parent->add(this);
}

Widget::~Widget()
{
    // Queued events from this widget are withdrawn first, so none can reach it after it is freed.
    if (WidgetHost *host = WidgetHost::instance())
        host->removeEventsOfSender(this);
    // A widget deleted directly (not through its parent) must not stay in
    // its parent's list as a dangling entry.
    if (m_parent) {
        std::vector<Widget *> &siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_parent = nullptr;
    }
    // The list is moved out before deleting, so m_children is already empty while the children are
    // destroyed.
    std::vector<Widget *> children;
    children.swap(m_children);
    deleteChildren(std::move(children));
    delete m_layout;
    m_layout = nullptr;
    // Cleared last: from here on every WidgetPointer sharing the token reads null, though the
    // token itself outlives the widget.
    if (m_lifeToken)
        *m_lifeToken = nullptr;
}

void Widget::deleteChildren(std::vector<Widget *> children)
{
    // For the list [a, b, a], a is deleted at index 0 and skipped at index 2.
    for (size_t i = 0; i < children.size(); ++i) {
        Widget *child = children[i];
        // A child added twice is deleted once.
        if (!child || std::find(children.begin(), children.begin() + i, child) != children.begin() + i)
            continue;
        // A child whose m_parent is cleared does not search this list in its own destructor. A
        // child that points to another parent removes itself from that parent's list instead.
        if (child->m_parent == this)
            child->m_parent = nullptr;
        delete child;
    }
}

std::shared_ptr<Widget *> Widget::lifeToken()
{
    // The token is created on the first request and shared by every later call.
    if (!m_lifeToken)
        m_lifeToken = std::make_shared<Widget *>(this);
    return m_lifeToken;
}

void Widget::paintPass(bool clipping, void (Widget::*paintHook)(), void (Widget::*childPass)())
{
    // A hidden widget, or one not showing its content, skips the whole subtree, children included.
    if (!isVisible() || !isContentShown())
        return;
    // Each widget sets its own clipping before its hook. Children reset it in their own passes,
    // except in the framebuffer pass, which passes false.
    if (clipping)
        setClipping();
    (this->*paintHook)();
    // Later children paint over earlier ones, which matches input going to the last child first.
    for (Widget *child : m_children)
        (child->*childPass)();
}

void Widget::paintStaticBackgroundRecursive()
{
    paintPass(true, &Widget::paintStaticBackground, &Widget::paintStaticBackgroundRecursive);
}

void Widget::paintStaticForegroundRecursive()
{
    paintPass(true, &Widget::paintStaticForeground, &Widget::paintStaticForegroundRecursive);
}

void Widget::paintDynamicAndPost()
{
    // The post hook runs after the widget's own dynamic painting but before any child's.
    paintDynamic();
    paintDynamicPost();
}

void Widget::paintDynamicRecursive()
{
    paintPass(true, &Widget::paintDynamicAndPost, &Widget::paintDynamicRecursive);
}

void Widget::paintDynamicFramebufferRecursive()
{
    paintPass(false, &Widget::paintDynamicFramebuffer, &Widget::paintDynamicFramebufferRecursive);
}

void Widget::paintFastRecursive()
{
    paintPass(true, &Widget::paintFast, &Widget::paintFastRecursive);
}

void Widget::paintUpdateRecursive()
{
    if (!isVisible())
        return;
    // After repaint sets the counter to 3, this hook runs in the next three passes and then stops.
    // The clip is reset each time so a previous widget's clip does not carry over. This pass
    // ignores isContentShown.
    if (m_paintUpdateCount > 0) {
        if (WidgetHost *host = WidgetHost::instance())
            host->resetClipRect();
        setControlbarClipping();
        paintUpdate();
        --m_paintUpdateCount;
    }
    // Children are visited even when this widget's own count has run out.
    for (Widget *child : m_children)
        child->paintUpdateRecursive();
}

void Widget::paintUpdateFramebufferRecursive()
{
    if (!isVisible() || !isContentShown())
        return;
    // Counts down from the 4 that repaint sets.
    if (m_paintUpdateFramebufferCount > 0) {
        paintUpdateFramebuffer();
        --m_paintUpdateFramebufferCount;
    }
    for (Widget *child : m_children)
        child->paintUpdateFramebufferRecursive();
}

void Widget::paintRecursive(QPainter *painter)
{
    // Only visibility is checked here, not isContentShown.
    if (!isVisible())
        return;
    paint(painter);
    for (Widget *child : m_children)
        child->paintRecursive(painter);
}

void Widget::onMenuVSyncRecursive()
{
    if (!isVisible())
        return;
    onMenuVSync();
    for (Widget *child : m_children)
        child->onMenuVSyncRecursive();
}

void Widget::paint(QPainter *)
{
}

void Widget::repaint()
{
    WidgetHost *host = WidgetHost::instance();
    // In menu mode the host is asked to repaint every widget in the subtree, because each child's
    // repaint does the same.
    if (host && host->isMenuMode())
        host->repaint(this);
    for (Widget *child : m_children)
        child->repaint();
    // Resets the counters on this widget and, through the recursion, on every descendant.
    m_paintUpdateFramebufferCount = 4;
    m_paintUpdateCount = 3;
}

bool Widget::intersectsClipping(QPainter *painter)
{
    // With no painter or no clip, the widget counts as intersecting.
    if (!painter || !painter->hasClipping())
        return true;
    return painter->clipRegion().intersects(QRect(getScreenX0(), getScreenY0(), m_width, m_height));
}

namespace {

// Offers an input event to the visible children, topmost first, until one
// takes it. The list is copied: a handler may rebuild its parent's children,
// and a child deleted meanwhile is not asked.
template <class Offer>
bool offerToChildren(Widget *parent, Offer offer)
{
    const std::vector<Widget *> children = parent->m_children;
    // The loop also stops when a handler deletes the parent itself, since its child list is then
    // gone.
    WidgetPointer alive(parent);
    // Walks the copy from last to first, so the child painted on top is asked first.
    for (auto it = children.rbegin(); it != children.rend() && alive; ++it) {
        const std::vector<Widget *> &current = parent->m_children;
        if (std::find(current.begin(), current.end(), *it) == current.end())
            continue;
        if ((*it)->isVisible() && offer(*it))
            return true;
    }
    return false;
}

} // namespace

// A widget that does not show its content (a notice stands in its place)
// offers no touch to its children: a key nobody sees presses nothing.
bool Widget::mousePressed(int x, int y)
{
    // The children are not asked, and the press counts as not taken.
    if (!isContentShown())
        return false;
    return offerToChildren(this, [x, y](Widget *child) { return child->mousePressed(x, y); });
}

bool Widget::mouseReleased(int x, int y)
{
    // Every widget that may have seen the press sees the release.
    offerToChildren(this, [x, y](Widget *child) {
        // The lambda always answers false, so the loop never stops early and every visible child
        // still in the list gets the release.
        child->mouseReleased(x, y);
        return false;
    });
    return false;
}

bool Widget::mouseSlide(int x, int y)
{
    if (!isContentShown())
        return false;
    return offerToChildren(this, [x, y](Widget *child) { return child->mouseSlide(x, y); });
}

bool Widget::keyPressed(int key)
{
    // Keys reach the children whether or not the content is shown.
    return offerToChildren(this, [key](Widget *child) { return child->keyPressed(key); });
}

bool Widget::keyReleased(int key)
{
    return offerToChildren(this, [key](Widget *child) { return child->keyReleased(key); });
}

void Widget::doLayout()
{
    // The widget's own layout runs before its children's, from parent down to leaf.
    if (m_layout)
        m_layout->doLayout();
    for (Widget *child : m_children)
        child->doLayout();
}

int Widget::getLayoutWidth()
{
    if (m_layout)
        return m_layout->getLayoutWidth();
    // An expanding widget asks for 0, meaning no fixed demand; otherwise it asks for its width.
    return m_expandHorizontal ? 0 : getWidth();
}

int Widget::getLayoutHeight()
{
    if (m_layout)
        return m_layout->getLayoutHeight();
    return m_expandVertical ? 0 : getHeight();
}

bool Widget::isHorizontalFixed()
{
    // A widget that does not expand is fixed. An expanding widget with no children or no layout is
    // not, and otherwise the layout decides.
    if (!m_expandHorizontal)
        return true;
    if (m_children.empty() || !m_layout)
        return false;
    return m_layout->isHorizontalFixed();
}

bool Widget::isVerticalFixed()
{
    if (!m_expandVertical)
        return true;
    if (m_children.empty() || !m_layout)
        return false;
    return m_layout->isVerticalFixed();
}

void Widget::add(Widget *child)
{
    // This neither checks for duplicates nor sets the child's m_parent; the constructor sets that.
    m_children.push_back(child);
}

void Widget::setBounds(int x0, int y0, int width, int height)
{
    // Neither repaints nor lays out.
    m_x0 = x0;
    m_y0 = y0;
    m_width = width;
    m_height = height;
}

bool Widget::isVisible() const
{
    // A widget is visible only when it and every ancestor have m_visible set.
    for (const Widget *widget = this; widget; widget = widget->m_parent) {
        if (!widget->m_visible)
            return false;
    }
    return true;
}

void Widget::setVisible(bool visible)
{
    // An unchanged value triggers no repaint.
    if (visible == m_visible)
        return;
    m_visible = visible;
    repaint();
}

int Widget::getScreenX0() const
{
    int x = 0;
    // Sums the offsets up the chain: x0 10 inside a parent at 100 gives 110.
    for (const Widget *widget = this; widget; widget = widget->m_parent)
        x += widget->m_x0;
    return x;
}

int Widget::getScreenY0() const
{
    int y = 0;
    for (const Widget *widget = this; widget; widget = widget->m_parent)
        y += widget->m_y0;
    return y;
}

bool Widget::isInside(int x, int y) const
{
    if (!isVisible())
        return false;
    const int x0 = getScreenX0();
    const int y0 = getScreenY0();
    // Half-open bounds: a width of 50 at 110 covers 110–159.
    return x >= x0 && x < x0 + m_width && y >= y0 && y < y0 + m_height;
}

void Widget::clearBackground()
{
    // Fills with colour-scheme role 1.
    if (WidgetHost *host = WidgetHost::instance())
        host->fillRect(m_x0, m_y0, m_width, m_height, 1);
}

int Widget::getClippingLine()
{
    // The bottom edge is limited to the top of a visible control bar: with m_y0 0, height 480 and
    // the bar at 400, the result is 400.
    int line = m_y0 + getHeight();
    const WidgetHost *host = WidgetHost::instance();
    Widget *bar = host ? host->actionControlbar() : nullptr;
    if (bar && bar->isVisible())
        line = std::min(line, bar->m_y0);
    return line;
}

void Widget::setLayout(LayoutManager *layout)
{
    // The previous layout is deleted; the widget owns the new one, which is told its owner.
    delete m_layout;
    m_layout = layout;
    if (layout)
        layout->m_owner = this;
}

void Widget::removeAllChildren()
{
    std::vector<Widget *> children;
    children.swap(m_children);
    deleteChildren(std::move(children));
}

void Widget::removeChild(Widget *child)
{
    // Every occurrence is removed before the child is deleted; a null child deletes nothing.
    removeAndNotDeleteChild(child);
    if (child && child->m_parent == this)
        child->m_parent = nullptr;
    delete child;
}

void Widget::removeAndNotDeleteChild(Widget *child)
{
    // Removes every occurrence without deleting it; the child keeps its m_parent.
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
}

void Widget::replaceAndDeleteChild(Widget *old, Widget *replacement)
{
    // Every occurrence is replaced. The replacement's m_parent is not set here.
    std::replace(m_children.begin(), m_children.end(), old, replacement);
    if (old && old->m_parent == this)
        old->m_parent = nullptr;
    delete old;
}

namespace {

// The room a label may take of a button's extent: a margin that grows with
// the text size found so far.
int labelRoom(int extent, double sizeSoFar)
{
    // While the size found so far is above 10 (always true at the start, which is 1000), extent 18
    // gives 13 and 100 gives 80. At 10 or below, 40 gives 35, 25 gives 23 and 15 gives 15.
    if (int(sizeSoFar) > 10)
        return extent <= 20 ? extent - 5 : int(extent * 0.8);
    if (extent > 30)
        return extent - 5;
    if (extent > 20)
        return extent - 2;
    return extent;
}

double fittingSize(int labelExtent, int room)
{
    const double probeSize = 10.0;
    // Labels are measured at size 10 and scaled linearly: a label 50 pixels wide with 80 pixels of
    // room gets 16. An empty label or no room gets 10.
    return labelExtent > 0 && room > 0 ? probeSize * room / labelExtent : probeSize;
}

} // namespace

void Widget::addActions(const std::vector<std::shared_ptr<Action>> &actions, int orientation)
{
    // Old children are deleted even when no buttons follow, which leaves the widget empty.
    removeAllChildren();
    ActionButtonKit *kit = ActionButtonKit::instance();
    if (actions.empty() || !kit)
        return;
    setLayout(kit->createLayout(orientation == 1));
    std::vector<Widget *> buttons;
    for (const std::shared_ptr<Action> &action : actions) {
        if (action && kit->offersButton(*action))
            buttons.push_back(kit->createButton(action, this));
    }
    // Laid out before measuring, so the button sizes are final.
    doLayout();
    // The size only shrinks, and labelRoom depends on it, so the order of checks matters. For two
    // 80×30 buttons with 50×12 labels: width room 64 gives 12.8, height room 24 gives 20, and the
    // result is 12.8.
    double size = 1000.0;
    for (Widget *button : buttons) {
        const int width = kit->setTextSize(button, 10.0f).width();
        size = std::min(size, fittingSize(width, labelRoom(button->getWidth(), size)));
        const int height = kit->setTextSize(button, 10.0f).height();
        size = std::min(size, fittingSize(height, labelRoom(button->getHeight(), size)));
    }
    // The size never drops below 2.
    size = std::max(size, 2.0);
    for (Widget *button : buttons)
        kit->setTextSize(button, float(size));
}

void setControlbarClipping()
{
    WidgetHost *host = WidgetHost::instance();
    // With no host, the clip is left as it is.
    if (!host)
        return;
    Widget *bar = host->actionControlbar();
    WidgetHost::Page page;
    // With no visible bar or no page, drawing is unclipped.
    if (!bar || !bar->isVisible() || !host->page(&page)) {
        host->resetClipRect();
        return;
    }
    // The logical band above the control bar, as a device rectangle.
    const Rotation rotation(page.rotation, page.framebufferWidth, page.framebufferHeight);
    const Rect band = rotation.toDevice(Rect{0, 0, rotation.logicalWidth(), bar->m_y0});
    host->setClipRect(band.x, band.y, int(band.right()), int(band.bottom()));
}
