/*
 * When processed, each queued input event forwards its stored position or key to the matching
 * handler of the application object. If instrumentsApp is already null by then, the event is
 * dropped.
 */
#include "application/inputevent.h"

#include "application/instruments.h"

void MousePressedEvent::process()
{
    if (instrumentsApp)
        instrumentsApp->mousePressed(m_x, m_y);
}

void MouseReleasedEvent::process()
{
    if (instrumentsApp)
        instrumentsApp->mouseReleased(m_x, m_y);
}

void MouseSlideEvent::process()
{
    if (instrumentsApp)
        instrumentsApp->mouseSlide(m_x, m_y);
}

void KeyPressedEvent::process()
{
    if (instrumentsApp)
        instrumentsApp->keyPressed(m_key);
}

void KeyReleasedEvent::process()
{
    if (instrumentsApp)
        instrumentsApp->keyReleased(m_key);
}
