#include "menubase/layout.h"

#include "view/widget.h"

#include <QRect>

#include <algorithm>
#include <vector>

namespace {

// One axis of a layout: how a child is asked and sized along it.
struct Axis
{
    bool (Widget::*isFixed)();
    int (Widget::*layoutSize)();
    int (Widget::*size)();
    void (Widget::*setSize)(int);
    float Widget::*weight;
};

const Axis vertical = {&Widget::isVerticalFixed, &Widget::getLayoutHeight, &Widget::getHeight,
                       &Widget::setHeight, &Widget::m_verticalFactor};
const Axis horizontal = {&Widget::isHorizontalFixed, &Widget::getLayoutWidth, &Widget::getWidth,
                         &Widget::setWidth, &Widget::m_horizontalFactor};

int gaps(int distance, size_t count)
{
    return count > 0 ? distance * int(count - 1) : -distance;
}

// Sizes the non-fixed children along the axis so that together they fill
// `avail`: shares by weight, scaled to the room, then one pixel more for the
// first ones until nothing is left. Single-precision arithmetic throughout,
// as the pixel results depend on it.
void shareOut(const std::vector<Widget *> &children, const Axis &axis, int avail)
{
    std::vector<Widget *> free;
    for (Widget *child : children) {
        if (!(child->*axis.isFixed)())
            free.push_back(child);
    }
    if (free.empty())
        return;
    avail = std::max(avail, 0);
    const int share = avail / int(free.size());
    int sumA = 0;
    for (Widget *child : free) {
        const int size = std::max(int(float(share) * (child->*axis.weight)), 0);
        (child->*axis.setSize)(size);
        sumA += size;
    }
    int total = 0;
    const float factor = sumA > 0 ? float(avail) / float(sumA) : 0.0f;
    for (Widget *child : free) {
        const int size = int(float((child->*axis.size)()) * factor);
        (child->*axis.setSize)(size);
        total += size;
    }
    for (Widget *child : free) {
        if (total >= avail)
            break;
        (child->*axis.setSize)((child->*axis.size)() + 1);
        ++total;
    }
}

int fixedSum(const std::vector<Widget *> &children, const Axis &axis)
{
    int sum = 0;
    for (Widget *child : children) {
        if ((child->*axis.isFixed)())
            sum += (child->*axis.layoutSize)();
    }
    return sum;
}

int largestFixed(const std::vector<Widget *> &children, const Axis &axis)
{
    int largest = 0;
    for (Widget *child : children) {
        if ((child->*axis.isFixed)())
            largest = std::max(largest, (child->*axis.layoutSize)());
    }
    return largest;
}

bool anyFixed(const std::vector<Widget *> &children, const Axis &axis)
{
    return std::any_of(children.begin(), children.end(), [&axis](Widget *child) { return (child->*axis.isFixed)(); });
}

bool allFixed(const std::vector<Widget *> &children, const Axis &axis)
{
    return std::all_of(children.begin(), children.end(), [&axis](Widget *child) { return (child->*axis.isFixed)(); });
}

// The size a fixed child keeps, or the share a free child was given.
int placedSize(Widget *child, const Axis &axis)
{
    return (child->*axis.isFixed)() ? (child->*axis.layoutSize)() : (child->*axis.size)();
}

// The distance between the children of a column when `room` is what their
// fixed sizes leave of its height and `border` the column's bottom border:
// `distance`, or less where the last fixed child would otherwise end past
// the border, so that rows which fit only closer together close up rather
// than run out of the column. Gaps after the last fixed child (before an
// empty spacer) do not count.
int fittingDistance(const std::vector<Widget *> &children, int distance, int room, int border)
{
    int gapsBeforeLast = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        if ((children[i]->*vertical.isFixed)())
            gapsBeforeLast = int(i);
    }
    if (gapsBeforeLast == 0 || distance * gapsBeforeLast <= room + border)
        return distance;
    return std::max(room + border, 0) / gapsBeforeLast;
}

// Places the children side by side in the area, `distance` apart: fixed
// children at their layout width, the others sharing the rest.
void placeRow(const std::vector<Widget *> &row, const QRect &area, int distance)
{
    shareOut(row, horizontal, area.width() - gaps(distance, row.size()) - fixedSum(row, horizontal));
    int x = area.x();
    for (Widget *child : row) {
        const int width = placedSize(child, horizontal);
        child->setBounds(x, area.y(), width, area.height());
        x += width + distance;
    }
}

// Places the children one below the other from (x, y), `distance` apart,
// each `width` wide: fixed children at their layout height, the others at
// the height shared out to them.
void placeColumn(const std::vector<Widget *> &column, int x, int y, int width, int distance)
{
    for (Widget *child : column) {
        const int height = placedSize(child, vertical);
        child->setBounds(x, y, width, height);
        y += height + distance;
    }
}

} // namespace

// --- column ---------------------------------------------------------------

void VerticalLayout::doLayout()
{
    const std::vector<Widget *> children = m_owner->m_children;
    if (children.empty())
        return;
    const int width = std::max(
        (m_owner->isHorizontalFixed() ? m_owner->getLayoutWidth() : m_owner->getWidth()) - m_left - m_right, 0);
    // Each child learns its width before its height is asked: a child whose
    // rows follow its width (a grid of choices) is then as high as it will be.
    for (Widget *child : children)
        child->setWidth(width);
    const int room = m_owner->getHeight() - m_top - m_bottom - fixedSum(children, vertical);
    const int distance = fittingDistance(children, m_distance, room, m_bottom);
    shareOut(children, vertical, room - gaps(distance, children.size()));
    placeColumn(children, m_left, m_top, width, distance);
}

int VerticalLayout::getLayoutWidth()
{
    return m_left + m_right + largestFixed(m_owner->m_children, horizontal);
}

int VerticalLayout::getLayoutHeight()
{
    return m_top + m_bottom + gaps(m_distance, m_owner->m_children.size()) + fixedSum(m_owner->m_children, vertical);
}

bool VerticalLayout::isHorizontalFixed()
{
    return anyFixed(m_owner->m_children, horizontal);
}

bool VerticalLayout::isVerticalFixed()
{
    return allFixed(m_owner->m_children, vertical);
}

void VerticalLayout::setBorder(int left, int top, int right, int bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
}

// --- column whose first child takes its need ---------------------------------

int FirstNeedsLayout::contentEnd(Widget *widget)
{
    auto *column = dynamic_cast<VerticalLayout *>(widget->m_layout);
    if (!column)
        return widget->isVerticalFixed() ? widget->getLayoutHeight() : 0;
    int end = 0;
    int y = column->m_top;
    for (Widget *child : widget->m_children) {
        const int height = child->isVerticalFixed() ? child->getLayoutHeight() : contentEnd(child);
        if (height > 0)
            end = y + height;
        y += height + column->m_distance;
    }
    return end;
}

void FirstNeedsLayout::doLayout()
{
    const std::vector<Widget *> children = m_owner->m_children;
    if (children.empty())
        return;
    Widget *first = children.front();
    const std::vector<Widget *> others(children.begin() + 1, children.end());
    const int room = m_owner->getHeight() - m_top - m_bottom - gaps(m_distance, children.size());
    const int need = first->isVerticalFixed() ? first->getLayoutHeight() : contentEnd(first);
    // Content that ends in the gap below an equal share still leaves the
    // next child clear.
    if (others.empty() || first->isVerticalFixed() || need <= room / int(children.size()) + m_distance) {
        VerticalLayout::doLayout();
        return;
    }
    const int width = std::max(m_owner->getWidth() - m_left - m_right, 0);
    const int firstHeight = std::min(need, std::max(room - fixedSum(others, vertical), 0));
    for (Widget *child : children)
        child->setWidth(width);
    shareOut(others, vertical, room - firstHeight - fixedSum(others, vertical));
    first->setHeight(firstHeight);
    placeColumn(children, m_left, m_top, width, m_distance);
}

// --- row ------------------------------------------------------------------

int HorizontalLayout::rowHeight()
{
    return std::max(
        (m_owner->isVerticalFixed() ? m_owner->getLayoutHeight() : m_owner->getHeight()) - m_top - m_bottom, 0);
}

void HorizontalLayout::doLayout()
{
    const std::vector<Widget *> children = m_owner->m_children;
    if (children.empty())
        return;
    placeRow(children, QRect(m_left, m_top, m_owner->getWidth() - m_left - m_right, rowHeight()), m_distance);
}

int HorizontalLayout::getLayoutWidth()
{
    return m_left + m_right + gaps(m_distance, m_owner->m_children.size()) + fixedSum(m_owner->m_children, horizontal);
}

int HorizontalLayout::getLayoutHeight()
{
    return m_top + m_bottom + largestFixed(m_owner->m_children, vertical);
}

bool HorizontalLayout::isHorizontalFixed()
{
    return allFixed(m_owner->m_children, horizontal);
}

bool HorizontalLayout::isVerticalFixed()
{
    return anyFixed(m_owner->m_children, vertical);
}

void HorizontalLayout::setBorder(int left, int top, int right, int bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
}

// --- rows -----------------------------------------------------------------

std::vector<std::vector<Widget *>> RowsLayout::rows() const
{
    const std::vector<Widget *> &children = m_owner->m_children;
    const size_t count = std::max<size_t>(std::min<size_t>(size_t(std::max(m_rows, 1)), children.size()), 1);
    const size_t perRow = (children.size() + count - 1) / count;
    std::vector<std::vector<Widget *>> split;
    for (size_t first = 0; first < children.size(); first += perRow)
        split.emplace_back(children.begin() + long(first),
                           children.begin() + long(std::min(first + perRow, children.size())));
    return split;
}

void RowsLayout::doLayout()
{
    const std::vector<std::vector<Widget *>> split = rows();
    if (split.empty())
        return;
    const std::vector<Widget *> &children = m_owner->m_children;
    const int count = int(split.size());
    const int inner = m_owner->getHeight() - m_top - m_bottom;
    const int lineHeight = anyFixed(children, vertical)
                               ? largestFixed(children, vertical)
                               : std::max((inner - gaps(m_distance, split.size())) / count, 0);
    const int block = count * lineHeight + gaps(m_distance, split.size());
    int y = m_top + std::max(inner - block, 0) / 2;
    for (const std::vector<Widget *> &row : split) {
        placeRow(row, QRect(m_left, y, m_owner->getWidth() - m_left - m_right, lineHeight), m_distance);
        y += lineHeight + m_distance;
    }
}

int RowsLayout::getLayoutHeight()
{
    const std::vector<std::vector<Widget *>> split = rows();
    const int count = std::max(int(split.size()), 1);
    return m_top + m_bottom + count * largestFixed(m_owner->m_children, vertical)
           + gaps(m_distance, size_t(count));
}

// --- percent row ------------------------------------------------------------

void HorizontalPercentLayout::doLayout()
{
    const std::vector<Widget *> children = m_owner->m_children;
    if (children.empty())
        return;
    const int height = rowHeight();
    const int fixed = fixedSum(children, horizontal);
    const int freeCount = int(std::count_if(children.begin(), children.end(),
                                            [](Widget *child) { return !child->isHorizontalFixed(); }));
    int x = m_left;
    if (freeCount == 1) {
        for (Widget *child : children) {
            const int width = child->getLayoutWidth();
            child->setBounds(x, m_top, width, height);
            x += width + m_distance;
        }
        return;
    }
    const int first = m_owner->getWidth() * m_percent / 100;
    const int rest = std::max(
        m_owner->getWidth() - m_left - m_right - gaps(m_distance, children.size()) - first - fixed, 0);
    // With no free child besides the first nothing takes a share.
    const int sharers = std::max(freeCount - 1, 1);
    const int share = rest / sharers;
    int remainder = rest - share * sharers;
    for (size_t i = 0; i < children.size(); ++i) {
        Widget *child = children[i];
        int width = first;
        if (i > 0 && child->isHorizontalFixed()) {
            width = child->getLayoutWidth();
        } else if (i > 0) {
            width = share + remainder;
            remainder = 0;
        }
        child->setBounds(x, m_top, width, height);
        x += width + m_distance;
    }
}
