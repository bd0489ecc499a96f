/*
 * Keeps a radio group of menu buttons, each paired with a WidgetPointer that shows whether it
 * still exists. Every query first prunes the members whose widget is gone, so only live buttons
 * are read.
 */
#include "menubase/radiobuttonlist.h"

#include "menubase/menubutton.h"

#include <algorithm>

std::shared_ptr<RadioButtonList> RadioButtonList::create()
{
    std::shared_ptr<RadioButtonList> list(new RadioButtonList);
    // The list keeps only a weak pointer to itself, so the buttons that hold it are its owners;
    // the private constructor leaves create as the way to make one.
    list->m_self = list;
    return list;
}

void RadioButtonList::addButton(MenuButton *button)
{
    if (!button)
        return;
    m_buttons.push_back({button, WidgetPointer(button)});
    button->m_radioButtonList = m_self.lock();
}

void RadioButtonList::prune()
{
    m_buttons.erase(std::remove_if(m_buttons.begin(), m_buttons.end(), [](const Member &member) { return !member.alive; }),
                    m_buttons.end());
}

MenuButton *RadioButtonList::getSelectedButton()
{
    prune();
    for (const Member &member : m_buttons) {
        if (member.button->m_selected)
            return member.button;
    }
    return nullptr;
}

void RadioButtonList::deselectAll()
{
    prune();
    // A repaint cannot delete a member, but the list is copied all the same.
    const std::vector<Member> members = m_buttons;
    for (const Member &member : members) {
        if (!member.alive)
            continue;
        member.button->m_selected = false;
        member.button->m_pressed = false;
        member.button->repaint();
    }
}

MenuButton *RadioButtonList::getButton(int index)
{
    prune();
    // Indices count live members only, so they shift down when an earlier member is deleted.
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[size_t(index)].button : nullptr;
}

int RadioButtonList::getButtonCount()
{
    prune();
    return int(m_buttons.size());
}
