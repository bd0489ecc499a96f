/*
 * Connects a field button to the keyboard. init makes the button and registers the item itself as
 * the button's pressed event, and process opens the keyboard with a fresh change event. Each key
 * then runs ChangeEvent, which stores the text through the subclass and refreshes the button.
 */
#include "menubase/keyboardmenuitem.h"

#include "datamodel/attribute.h"
#include "menubase/keyboardfield.h"
#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"
#include "menubase/textfield.h"

// Writes every key into the setting and the field button.
class KeyboardMenuItem::ChangeEvent : public TextChangeEvent
{
public:
    explicit ChangeEvent(KeyboardMenuItem *item) : m_item(item) {}

    void process() override
    {
        m_item->store(m_text);
        // A compact button shows the label over the setting's text as read back after storing,
        // while a row button shows the raw typed text.
        const QString shown = m_item->m_compact
                                  ? m_item->m_field->getLabel() + QLatin1Char('\n') + m_item->valueText()
                                  : m_text;
        m_item->m_button->setText(shown);
        m_item->m_button->repaint();
    }

private:
    KeyboardMenuItem *m_item;
};

KeyboardMenuItem::KeyboardMenuItem(MenuScreen *screen, Group *parent, Attribute *attribute, bool compact,
                                   int keyboardType)
    : m_screen(screen), m_parent(parent), m_field(attribute), m_compact(compact), m_keyboardType(keyboardType)
{
}

MenuButton *KeyboardMenuItem::init()
{
    m_button = KeyboardField::createButton(m_parent, *m_field, valueText(), m_compact);
    m_button->m_pressedEvents.addEvent(EventPtr(this));
    if (m_field == m_screen->m_activeField) {
        m_button->setSelected(true);
        process();
    }
    return m_button;
}

void KeyboardMenuItem::process()
{
    KeyboardField::openKeyboard(m_screen, m_field, valueText(), m_keyboardType, new ChangeEvent(this));
}
