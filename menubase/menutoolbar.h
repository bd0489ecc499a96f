#ifndef MENUBASE_MENUTOOLBAR_H
#define MENUBASE_MENUTOOLBAR_H

#include "menubase/group.h"

#include <vector>

class MenuButton;
class RowsLayout;

// A panel holding a row of buttons with 6-pixel borders.
class MenuToolbar : public FilledGroup
{
public:
    explicit MenuToolbar(Widget *parent);

    // Gives every button's text the room it needs: the buttons share the
    // row equally while every text fits its share; when one would be cut
    // and all texts fit the row, each button gets what its text needs and
    // an equal part of the rest; when they do not fit one row together,
    // the buttons stand in two rows, each row shared the same way.
    // True when that changed the widths or the rows, so that the toolbar
    // is laid out again.
    bool weighButtons();

private:
    // Weighs the buttons of one row; false when their texts do not fit it.
    bool weighRow(const std::vector<MenuButton *> &row, bool *weighed) const;

    RowsLayout *m_rowsLayout;
};

#endif
