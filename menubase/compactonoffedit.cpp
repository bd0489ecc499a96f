/*
 * A one-button on/off switch. init makes the button and registers the edit as its press event.
 * Each press runs process, which flips the setting, relabels the button and empties the detail
 * area.
 */
#include "menubase/compactonoffedit.h"

#include "datamodel/boolattribute.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>

CompactOnOffEdit::CompactOnOffEdit(MenuScreen *screen, Group *parent, BoolAttribute *attribute)
    : m_screen(screen), m_parent(parent), m_attribute(attribute), m_button(nullptr)
{
}

CompactOnOffEdit::~CompactOnOffEdit() = default;

MenuButton *CompactOnOffEdit::init()
{
    m_button = new MenuButton(m_parent, QString());
    // The shared pointer made from this takes ownership, so the edit is deleted once the last
    // holder lets go, whether that is the button's event list or a queued copy.
    m_button->m_pressedEvents.addEvent(EventPtr(this));
    updateButtonText();
    return m_button;
}

void CompactOnOffEdit::updateButtonText()
{
    const QString state = QCoreApplication::translate("Menu", m_attribute->value ? "on" : "off");
    m_button->setText(m_attribute->getLabel() + QLatin1Char('\n') + state);
}

void CompactOnOffEdit::process()
{
    m_attribute->setValue(!m_attribute->value);
    updateButtonText();
    // A compact switch opens no editor, so the subtitle and any editor left in the detail area are
    // cleared.
    m_screen->setDetailSubtitle(QString());
    if (Widget *detail = m_screen->m_detailContent) {
        detail->removeAllChildren();
        detail->repaint();
    }
}
