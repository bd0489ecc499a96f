/*
 * Arranges the toolbar buttons so that each text fits. weighButtons first resets every button to
 * expand equally in one row, then calls weighRow. If the texts cannot share one row, it switches
 * the layout to two rows and weighs each row on its own.
 */
#include "menubase/menutoolbar.h"

#include "menubase/buttonwidthfortext.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menumetrics.h"
#include "menubase/sharebyneed.h"

#include <QFontMetrics>

MenuToolbar::MenuToolbar(Widget *parent)
    : FilledGroup(parent), m_rowsLayout(new RowsLayout(menuBorder, menuBorder, menuBorder, menuBorder))
{
    setLayout(m_rowsLayout);
}

bool MenuToolbar::weighButtons()
{
    std::vector<MenuButton *> buttons;
    for (Widget *child : children()) {
        if (auto *button = dynamic_cast<MenuButton *>(child)) {
            button->m_expandHorizontal = 1;
            buttons.push_back(button);
        }
    }
    const int rowsBefore = m_rowsLayout->m_rows;
    m_rowsLayout->m_rows = 1;
    // With fewer than two buttons, or with no width yet, it only reports whether the row count
    // changed.
    if (buttons.size() < 2 || getWidth() <= 0)
        return rowsBefore != 1;
    bool weighed = false;
    if (weighRow(buttons, &weighed))
        return weighed || rowsBefore != 1;
    m_rowsLayout->m_rows = 2;
    for (const std::vector<Widget *> &row : m_rowsLayout->rows()) {
        std::vector<MenuButton *> rowButtons;
        for (Widget *child : row) {
            if (auto *button = dynamic_cast<MenuButton *>(child))
                rowButtons.push_back(button);
        }
        weighRow(rowButtons, &weighed);
    }
    return true;
}

bool MenuToolbar::weighRow(const std::vector<MenuButton *> &row, bool *weighed) const
{
    if (row.empty())
        return true;
    std::vector<int> needs;
    for (MenuButton *button : row)
        needs.push_back(buttonWidthForText(button->m_text, QFontMetrics(button->textFont())));
    // Space left for the buttons: for example a width of 400, borders of 6 on each side and three
    // buttons with gaps of 6 leave 400 - 12 - 12 = 376.
    const int room = m_width - m_rowsLayout->m_left - m_rowsLayout->m_right
                     - m_rowsLayout->m_distance * int(row.size() - 1);
    const std::vector<int> widths = shareByNeed(needs, room);
    // An empty result means the needs do not fit the room together.
    if (widths.empty())
        return false;
    // Equal shares are the layout's own.
    if (everyNeedFitsAShare(needs, room))
        return true;
    // Weighed buttons keep their widths: the layout shares out nothing.
    for (size_t i = 0; i < row.size(); ++i) {
        // Fixed widths with expansion off keep the layout from sharing the row out again.
        row[i]->m_expandHorizontal = 0;
        row[i]->setWidth(widths[i]);
    }
    *weighed = true;
    return true;
}
