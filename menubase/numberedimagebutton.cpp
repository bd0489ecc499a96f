/*
 * Builds a numbered row: a left label showing the number holds a horizontal group with a square
 * icon and then a menu button, and events added to the row go to that button's press list.
 */
#include "menubase/numberedimagebutton.h"

#include "menubase/image.h"
#include "menubase/layout.h"
#include "menubase/leftlabel.h"
#include "menubase/menubutton.h"
#include "menubase/menupalette.h"

NumberedImageButton::NumberedImageButton(const QString &iconFile, const QColor &frameColor, bool dashed, int number,
                                         const QString &text, Widget *parent)
    : Group(parent)
{
    setLayout(new HorizontalLayout(0, 0, 0, 0));
    auto *label = new LeftLabel(this, QString::number(number), 20);
    auto *inner = new Group(label);
    inner->setLayout(new HorizontalLayout(0, 0, 0, 0));
    // The icon is one palette row high and as wide, times menuScale.
    const int side = menuPalette().m_rowHeight * menuScale;
    new Image(iconFile, frameColor, dashed, side, side, inner);
    m_button = new MenuButton(inner, text);
}

void NumberedImageButton::addEvent(const EventPtr &event)
{
    m_button->m_pressedEvents.addEvent(event);
}
