/*
 * Builds the common slider frame. init takes the palette's slider colour, stacks the content
 * vertically and lets the subclass add its content. It then appends a horizontal row of five
 * buttons whose presses call the subclass's handlers. Both helpers create a button and attach a
 * member event bound to this slider; addIntButton also fixes an int argument for the call.
 */
#include "menubase/slider.h"

#include "menubase/group.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menupalette.h"

Slider::Slider(Widget *parent, const QString &defaultButtonText)
    : ButtonGroup(parent), m_defaultButtonText(defaultButtonText)
{
}

void Slider::init()
{
    m_color = menuPalette().m_sliderColor;
    setLayout(new VerticalLayout(2, 2, 2, 2));
    // This runs before the button row is created, so the subclass content sits above the row.
    createComponent();
    auto *row = new Group(this);
    row->setLayout(new HorizontalLayout(2, 2, 2, 2));
    addButton(row, QStringLiteral("<<"), &Slider::onFastLeft);
    addButton(row, QStringLiteral("<"), &Slider::onLeft)->m_autoRepeat = true;
    // The default button's horizontal factor is 4, against the arrows that leave theirs unset.
    addButton(row, m_defaultButtonText, &Slider::onDefault)->m_horizontalFactor = 4.0f;
    addButton(row, QStringLiteral(">"), &Slider::onRight)->m_autoRepeat = true;
    addButton(row, QStringLiteral(">>"), &Slider::onFastRight);
}

MenuButton *Slider::addButton(Widget *row, const QString &caption, void (Slider::*method)())
{
    auto *button = new MenuButton(row, caption);
    button->m_pressedEvents.addEvent(SliderEvent::createEvent(this, method));
    return button;
}

MenuButton *Slider::addIntButton(Widget *row, const QString &caption, void (Slider::*method)(int), int argument)
{
    auto *button = new MenuButton(row, caption);
    button->m_pressedEvents.addEvent(SliderIntEvent::createIntEvent(this, method, argument));
    return button;
}
