/*
 * Implements the shared behaviour of list editors: init makes the field button, registers this
 * object as its press event and disables it when there are fewer than two choices. A press runs
 * process, which marks the field active and fills the detail area with a ChoiceGrid of one button
 * per choice, grouped in a RadioButtonList, the current choice selected. Each choice button calls
 * onItemSelect with its index, which updates the field text and hands the index to the subclass's
 * select.
 */
#include "menubase/menuitemlist.h"

#include "menubase/choicegrid.h"
#include "menubase/group.h"
#include "menubase/labeledbutton.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menumetrics.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/spacer.h"

#include <algorithm>

// Two columns by default; m_button stays null until init runs.
MenuItemList::MenuItemList(Group *parent, Widget *detail, const QString &label)
    : m_parent(parent), m_detail(detail), m_label(label), m_button(nullptr), m_columns(2)
{
}

MenuItemList::~MenuItemList() = default;

void MenuItemList::process()
{
    setActiveField();
    showDetailMenu();
}

QString MenuItemList::getButtonText(int i)
{
    return getItemText(i);
}

MenuButton *MenuItemList::init(bool open, bool labelled)
{
    const QString text = getButtonText(getCurrentIndex());
    if (labelled)
        m_button = (new LabeledButton(m_label, text, m_parent))->m_button;
    else
        m_button = new MenuButton(m_parent, text);
    // The list itself is the button's press event, so a press runs process.
    m_button->m_pressedEvents.addEvent(EventPtr(this));
    // Opening needs at least one item and shows the detail directly, so setActiveField is not
    // called on this path.
    if (open && getItemCount() >= 1) {
        m_button->setSelected(true);
        showDetailMenu();
    }
    // With 0 or 1 item there is nothing to choose, so the button is disabled but still returned.
    if (getItemCount() < 2)
        m_button->m_enabled = false;
    return m_button;
}

void MenuItemList::showDetailMenu()
{
    // The subtitle is updated even when there is no detail area.
    updateSubtitle();
    if (!m_detail)
        return;
    // Old choices are removed and a fresh layout set on each show, so repeated presses rebuild the
    // detail instead of adding to it.
    m_detail->removeAllChildren();
    m_detail->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    std::shared_ptr<RadioButtonList> choices = RadioButtonList::create();
    const int n = getItemCount();
    // With a single choice no grid is made and only the spacer is added.
    if (n > 1) {
        // A list built with no columns still shows one choice a row.
        auto *grid = new ChoiceGrid(m_detail, std::max(m_columns, 1));
        const int current = getCurrentIndex();
        for (int i = 0; i < n; ++i) {
            MenuButton *button = createItemButton(grid, getItemText(i), &MenuItemList::onItemSelect, i);
            if (i == current)
                button->setSelected(true);
            choices->addButton(button);
        }
        grid->arrange();
    }
    new ExpandingSpacer(m_detail);
    m_detail->doLayout();
    m_detail->repaint();
}

void MenuItemList::onItemSelect(int i)
{
    // The field text comes from getButtonText, which a subclass may format differently from the
    // item text, and is set before select writes the choice.
    m_button->setText(getButtonText(i));
    select(i);
}

MenuButton *MenuItemList::createItemButton(Widget *parent, const QString &text, void (MenuItemList::*member)(int),
                                           int index)
{
    auto *button = new MenuButton(parent, text);
    button->m_pressedEvents.addEvent(MenuItemListIntEvent::createIntEvent(this, member, index));
    return button;
}

MenuButton *MenuItemList::createItemButton(Widget *parent, const QString &text, void (MenuItemList::*member)())
{
    auto *button = new MenuButton(parent, text);
    button->m_pressedEvents.addEvent(MenuItemListEvent::createEvent(this, member));
    return button;
}
