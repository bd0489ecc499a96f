#include "menubase/intmenuitem.h"

#include "datamodel/numericattribute.h"
#include "menubase/keyboardfield.h"
#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"
#include "menubase/textfield.h"

IntMenuItem::IntMenuItem(MenuScreen *screen, Group *parent, NumericAttribute<int> *attribute, bool compact,
                         int keyboardType)
    : m_screen(screen),
      m_parent(parent),
      m_attribute(attribute),
      m_compact(compact),
      m_keyboardType(keyboardType),
      m_button(nullptr)
{
}

MenuButton *IntMenuItem::init()
{
    m_button = KeyboardField::createButton(m_parent, *m_attribute, m_attribute->getAsString(), m_compact);
    m_button->m_pressedEvents.addEvent(EventPtr(this));
    if (m_attribute == m_screen->m_activeField) {
        m_button->setSelected(true);
        process();
    }
    return m_button;
}

void IntMenuItem::process()
{
    // Reads every key's text as a number into the setting.
    class IntChangeEventMenu : public TextChangeEvent
    {
    public:
        IntChangeEventMenu(MenuButton *button, NumericAttribute<int> *attribute, bool compact)
            : m_button(button), m_attribute(attribute), m_compact(compact)
        {
        }
        void process() override
        {
            m_attribute->value = decimalTextToInt(m_text);
            const QString shown = m_compact ? m_attribute->getLabel() + QLatin1Char('\n') + m_attribute->getAsString()
                                            : m_text;
            m_button->setText(shown);
            m_button->repaint();
        }

        MenuButton *m_button;
        NumericAttribute<int> *m_attribute;
        bool m_compact;
    };
    KeyboardField::openKeyboard(m_screen, m_attribute, m_attribute->getAsString(), m_keyboardType,
                                new IntChangeEventMenu(m_button, m_attribute, m_compact));
}
