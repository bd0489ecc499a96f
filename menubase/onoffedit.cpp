/*
 * Builds an inline on/off switch: a left label holds a horizontal group with an on and an off
 * button, joined in one radio group. Each button's press list gets its own member event first,
 * which writes true or false through setValue, and then this edit, whose process runs afterSelect.
 * init preselects the button that matches getValue.
 */
#include "menubase/onoffedit.h"

#include "menubase/group.h"
#include "menubase/layout.h"
#include "menubase/leftlabel.h"
#include "menubase/menubutton.h"
#include "menubase/menupalette.h"
#include "menubase/radiobuttonlist.h"

#include <QCoreApplication>

OnOffEdit::OnOffEdit(Widget *parent, const QString &label) : m_parent(parent), m_label(label) {}

OnOffEdit::~OnOffEdit() = default;

void OnOffEdit::process()
{
    afterSelect();
}

void OnOffEdit::init()
{
    auto *container = new Group(new LeftLabel(m_parent, m_label, menuPalette().m_labelPercent));
    container->setLayout(new HorizontalLayout(0, 0, 0, 0));
    std::shared_ptr<RadioButtonList> group = RadioButtonList::create();
    // The same EventPtr to this edit is added to both buttons.
    EventPtr self(this);
    MenuButton *on = createItemButton(container, QCoreApplication::translate("Menu", "on"), &OnOffEdit::onOn);
    MenuButton *off = createItemButton(container, QCoreApplication::translate("Menu", "off"), &OnOffEdit::onOff);
    for (MenuButton *button : {on, off}) {
        group->addButton(button);
        button->m_pressedEvents.addEvent(self);
    }
    (getValue() ? on : off)->setSelected(true);
}

void OnOffEdit::onOn()
{
    setValue(true);
}

void OnOffEdit::onOff()
{
    setValue(false);
}

MenuButton *OnOffEdit::createItemButton(Widget *parent, const QString &text, void (OnOffEdit::*member)())
{
    auto *button = new MenuButton(parent, text);
    button->m_pressedEvents.addEvent(OnOffEditEvent::createEvent(this, member));
    return button;
}

// Binds a member taking an int, called with the fixed index, for items told apart by number.
MenuButton *OnOffEdit::createItemButton(Widget *parent, const QString &text, void (OnOffEdit::*member)(int),
                                        int index)
{
    auto *button = new MenuButton(parent, text);
    button->m_pressedEvents.addEvent(OnOffEditIntEvent::createIntEvent(this, member, index));
    return button;
}
