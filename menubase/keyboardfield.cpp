/*
 * Gives the text and integer fields their shared button and the keyboard they open. openKeyboard
 * replaces the detail content with a fresh keyboard and a spacer below it, lays them out,
 * repaints, and makes the attribute the screen's active field.
 */
#include "menubase/keyboardfield.h"

#include "datamodel/attribute.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/keyboard.h"
#include "menubase/labeledbutton.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menumetrics.h"
#include "menubase/menuscreen.h"
#include "menubase/spacer.h"
#include "menubase/textfield.h"

namespace {

const int maximumLength = 15;

} // namespace

MenuButton *KeyboardField::createButton(Group *parent, const Attribute &attribute, const QString &valueText,
                                        bool compact)
{
    if (compact)
        return new MenuButton(parent, attribute.getLabel() + QLatin1Char('\n') + valueText);
    // The labelled row is created for its button; the row itself stays in the parent group, and
    // only the button is returned.
    return (new LabeledButton(attribute.getLabel(), valueText, parent))->m_button;
}

void KeyboardField::openKeyboard(MenuScreen *screen, Attribute *attribute, const QString &text, int keyboardType,
                                 TextChangeEvent *changeEvent)
{
    screen->setDetailSubtitle(attribute->getLabel());
    Widget *detail = screen->m_detailContent;
    // Without a detail area no text field takes over the change event, so it is deleted here.
    if (!detail) {
        delete changeEvent;
        return;
    }
    detail->removeAllChildren();
    detail->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    auto *keyboard = new Keyboard(detail, text, maximumLength, keyboardType);
    keyboard->setTextChangeEvent(changeEvent);
    new ExpandingSpacer(detail);
    detail->doLayout();
    detail->repaint();
    screen->m_activeField = attribute;
}
