#ifndef APPLICATION_INPUTEVENT_H
#define APPLICATION_INPUTEVENT_H

#include "menubase/event.h"

// Queued touch and key input; run in the frame after it arrived, each handing
// its data to the same-named handler of the application object.
class MouseEvent : public Event
{
public:
    MouseEvent(int x, int y) : m_x(x), m_y(y) {}
    int m_x;
    int m_y;
};

class MousePressedEvent : public MouseEvent
{
public:
    using MouseEvent::MouseEvent;
    void process() override;
};

class MouseReleasedEvent : public MouseEvent
{
public:
    using MouseEvent::MouseEvent;
    void process() override;
};

class MouseSlideEvent : public MouseEvent
{
public:
    using MouseEvent::MouseEvent;
    void process() override;
};

class KeyEvent : public Event
{
public:
    explicit KeyEvent(int key) : m_key(key) {}
    int m_key;
};

class KeyPressedEvent : public KeyEvent
{
public:
    using KeyEvent::KeyEvent;
    void process() override;
};

class KeyReleasedEvent : public KeyEvent
{
public:
    using KeyEvent::KeyEvent;
    void process() override;
};

#endif
