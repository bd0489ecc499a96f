/*
 * Lays out a field's choice buttons in rows that all have the same column count. arrange() moves
 * the buttons made as the grid's direct children into m_choices, and arrangeIn() rebuilds the
 * horizontal row groups around them. setWidth() recomputes the rows only once arrange() has run.
 * columnsFor() picks the most columns, up to the maximum, at which every column still fits the
 * widest choice text.
 */
#include "menubase/choicegrid.h"

#include "menubase/buttonwidthfortext.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/spacer.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

// The room between two choices of a row.
const int choiceDistance = 4;

} // namespace

// A column count below 1 becomes 1, so the row arithmetic never divides by zero. m_columns stays 0
// until arrange() runs, and setWidth() checks for that.
ChoiceGrid::ChoiceGrid(Widget *parent, int columns)
    : ButtonGroup(parent), m_maxColumns(std::max(columns, 1)), m_columns(0)
{
    setLayout(new VerticalLayout(0, 0, 0, 0));
}

void ChoiceGrid::setWidth(int width)
{
    ButtonGroup::setWidth(width);
    // Before arrange() the grid holds no choices, so setting a width alone builds no rows.
    if (m_columns > 0)
        arrangeIn(columnsFor(width));
}

void ChoiceGrid::arrange()
{
    // Iterates over a copy, because removing a child changes the live child list.
    for (Widget *child : std::vector<Widget *>(children())) {
        if (auto *choice = dynamic_cast<MenuButton *>(child)) {
            removeAndNotDeleteChild(choice);
            m_choices.push_back(choice);
        }
    }
    // Clearing the count makes arrangeIn() rebuild even when the computed count equals the old
    // one.
    m_columns = 0;
    arrangeIn(columnsFor(getWidth()));
}

int ChoiceGrid::columnsFor(int width) const
{
    // A width of 0 or less means the grid is not laid out yet, so it takes the most columns.
    if (width <= 0)
        return m_maxColumns;
    int widest = 0;
    for (MenuButton *choice : m_choices)
        widest = std::max(widest, buttonWidthForText(choice->m_text, QFontMetrics(choice->textFont())));
    int columns = m_maxColumns;
    // Example: width 200, at most 3 columns, widest text 70. Three columns give (200-8)/3 = 64,
    // which is below 70; two columns give (200-4)/2 = 98, so the result is 2.
    while (columns > 1 && (width - (columns - 1) * choiceDistance) / columns < widest)
        --columns;
    return columns;
}

void ChoiceGrid::arrangeIn(int columns)
{
    // An unchanged count keeps the existing rows.
    if (columns == m_columns)
        return;
    m_columns = columns;
    // The buttons are detached from the old rows first, so that removing the rows does not take
    // the buttons with them.
    for (Widget *row : children()) {
        for (MenuButton *choice : m_choices)
            row->removeAndNotDeleteChild(choice);
    }
    removeAllChildren();
    Group *row = nullptr;
    for (size_t i = 0; i < m_choices.size(); ++i) {
        if (i % size_t(columns) == 0) {
            row = new Group(this);
            auto *layout = new HorizontalLayout(0, 0, 0, 0);
            layout->setDistance(choiceDistance);
            row->setLayout(layout);
        }
        row->add(m_choices[i]);
        m_choices[i]->m_parent = row;
    }
    // Pads a short last row. For example, 5 choices in 3 columns leave 5%3 = 2 buttons in the last
    // row, and one spacer is added after them; a full last row (remainder 0) gets no spacer.
    for (size_t i = m_choices.size() % size_t(columns); row && i != 0 && i < size_t(columns); ++i)
        new ExpandingSpacer(row);
}
