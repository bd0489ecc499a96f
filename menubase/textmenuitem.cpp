#include "menubase/textmenuitem.h"

#include "datamodel/stringattribute.h"
#include "menubase/keyboardfield.h"
#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"
#include "menubase/textfield.h"

TextMenuItem::TextMenuItem(MenuScreen *screen, Group *parent, StringAttribute *attribute, bool compact,
                           int keyboardType)
    : m_screen(screen),
      m_parent(parent),
      m_attribute(attribute),
      m_compact(compact),
      m_keyboardType(keyboardType),
      m_button(nullptr)
{
}

MenuButton *TextMenuItem::init()
{
    m_button = KeyboardField::createButton(m_parent, *m_attribute, m_attribute->getValue(), m_compact);
    m_button->m_pressedEvents.addEvent(EventPtr(this));
    if (m_attribute == m_screen->m_activeField) {
        m_button->setSelected(true);
        process();
    }
    return m_button;
}

void TextMenuItem::process()
{
    // Writes every key into the setting and the field button.
    class TextChangeEventMenu : public TextChangeEvent
    {
    public:
        TextChangeEventMenu(MenuButton *button, StringAttribute *attribute, bool compact)
            : m_button(button), m_attribute(attribute), m_compact(compact)
        {
        }
        void process() override
        {
            m_attribute->setValue(m_text);
            const QString shown = m_compact ? m_attribute->getLabel() + QLatin1Char('\n') + m_attribute->getValue()
                                            : m_text;
            m_button->setText(shown);
            m_button->repaint();
        }

        MenuButton *m_button;
        StringAttribute *m_attribute;
        bool m_compact;
    };
    KeyboardField::openKeyboard(m_screen, m_attribute, m_attribute->getValue(), m_keyboardType,
                                new TextChangeEventMenu(m_button, m_attribute, m_compact));
}
