#include "menubase/menutoolbar.h"

#include "menubase/buttonwidthfortext.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menumetrics.h"
#include "menubase/menupalette.h"

#include <QFontMetrics>

#include <algorithm>
#include <vector>

namespace {

// The row's distance between two buttons (the layout's default).
const int buttonDistance = 4;

} // namespace

MenuToolbar::MenuToolbar(Widget *parent) : FilledGroup(parent)
{
    setLayout(new HorizontalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
}

bool MenuToolbar::weighButtons()
{
    std::vector<MenuButton *> buttons;
    for (Widget *child : children()) {
        if (auto *button = dynamic_cast<MenuButton *>(child))
            buttons.push_back(button);
    }
    if (buttons.size() < 2 || getWidth() <= 0)
        return false;
    const QFontMetrics metrics(menuFont());
    std::vector<int> needs;
    int total = 0;
    for (MenuButton *button : buttons) {
        needs.push_back(buttonWidthForText(button->m_text, metrics));
        total += needs.back();
    }
    // Widths after the texts only help where all of them fit the row.
    const int room = getWidth() - 2 * menuBorder - buttonDistance * int(buttons.size() - 1);
    const int share = room / int(buttons.size());
    if (*std::max_element(needs.begin(), needs.end()) <= share || total > room)
        return false;
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->m_horizontalFactor = float(needs[i]) * float(buttons.size()) / float(total);
    return true;
}
