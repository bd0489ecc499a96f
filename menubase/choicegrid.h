#ifndef MENUBASE_CHOICEGRID_H
#define MENUBASE_CHOICEGRID_H

#include "menubase/buttongroup.h"

#include <vector>

class Group;
class MenuButton;

// The panel of a field's choices: the choice buttons (made with the grid as
// their parent) in rows of up to `columns`, as many a row as show every text
// whole at the width the grid gets, one at least; the last row is filled up
// with empty room. The rows follow the width whenever it is set.
class ChoiceGrid : public ButtonGroup
{
public:
    ChoiceGrid(Widget *parent, int columns);

    void setWidth(int width) override;

    // Puts the choices made since into the rows; the width is not known
    // yet, so each row takes the most columns.
    void arrange();
    int columns() const { return m_columns; }

private:
    int columnsFor(int width) const;
    void arrangeIn(int columns);

    int m_maxColumns;
    int m_columns;
    std::vector<MenuButton *> m_choices;
};

#endif
