/*
 * Builds an inline row of buttons from the subclass's item count, item texts and current index,
 * and turns a press into select followed by afterSelect. With no label, init puts the buttons in a
 * plain button group. Otherwise it puts them in a group under a left label, sized by the palette's
 * label percentage. All the buttons are added to one RadioButtonList. Each button's pressed events
 * hold first the item's own select call, then the editor itself.
 */
#include "menubase/shortmenuitemlist.h"

#include "menubase/buttongroup.h"
#include "menubase/group.h"
#include "menubase/layout.h"
#include "menubase/leftlabel.h"
#include "menubase/menubutton.h"
#include "menubase/menupalette.h"
#include "menubase/radiobuttonlist.h"

ShortMenuItemList::ShortMenuItemList(Group *parent, const QString &label) : m_parent(parent), m_label(label) {}

ShortMenuItemList::~ShortMenuItemList() = default;

void ShortMenuItemList::process()
{
    // Only the follow-up runs here; the item event added earlier on the same button has already
    // written the item.
    afterSelect();
}

void ShortMenuItemList::init()
{
    Widget *container = nullptr;
    if (m_label.isEmpty())
        container = new ButtonGroup(m_parent);
    else
        container = new Group(new LeftLabel(m_parent, m_label, menuPalette().m_labelPercent));
    container->setLayout(new HorizontalLayout(0, 0, 0, 0));
    std::shared_ptr<RadioButtonList> group = RadioButtonList::create();
    // The buttons share this editor; the first share owns it.
    EventPtr self(this);
    // Read once before the loop; the matching button starts selected.
    const int current = getCurrentIndex();
    for (int i = 0; i < getItemCount(); ++i) {
        MenuButton *button = createItemButton(container, getItemText(i), &ShortMenuItemList::onItemSelect, i);
        group->addButton(button);
        // This is added after the item event that createItemButton attached, so afterSelect runs
        // after select.
        button->m_pressedEvents.addEvent(self);
        if (i == current)
            button->setSelected(true);
    }
}

void ShortMenuItemList::onItemSelect(int i)
{
    select(i);
}

MenuButton *ShortMenuItemList::createItemButton(Widget *parent, const QString &text,
                                                void (ShortMenuItemList::*member)(int), int index)
{
    auto *button = new MenuButton(parent, text);
    button->m_pressedEvents.addEvent(ShortMenuItemListIntEvent::createIntEvent(this, member, index));
    return button;
}

MenuButton *ShortMenuItemList::createItemButton(Widget *parent, const QString &text,
                                                void (ShortMenuItemList::*member)())
{
    auto *button = new MenuButton(parent, text);
    button->m_pressedEvents.addEvent(ShortMenuItemListEvent::createEvent(this, member));
    return button;
}
