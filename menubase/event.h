#ifndef MENUBASE_EVENT_H
#define MENUBASE_EVENT_H

#include <memory>

class Widget;

// A deferred command. Whatever fires it (a button, an action, a menu, a
// remote pin) only posts it; the application runs it on the GUI thread in the
// next frame. Events are always held through shared pointers, so one event
// may sit in several processors and be queued several times at once.
class Event
{
public:
    Event();
    virtual ~Event();
    virtual void process() = 0;

    // True when running this event would touch `object`: its sender, or the
    // object it calls. A dying object withdraws every queued event that
    // refers to it, so no event ever runs on a deleted object.
    virtual bool refersTo(const void *object) const;

    Widget *m_sender;
};

using EventPtr = std::shared_ptr<Event>;

// An event that calls a plain function with itself as argument, so that the
// function can read the sender.
class SimpleCallEvent : public Event
{
public:
    using Function = void (*)(Event *);
    explicit SimpleCallEvent(Function function);
    void process() override;

    Function m_function;
};

EventPtr createCallEvent(SimpleCallEvent::Function function);

// The two nested events of a class X that binds its own member functions to
// buttons and actions. X declares them under its own names:
//     using XEvent = MemberEvent<X>;
//     using XIntEvent = MemberIntEvent<X>;
template <class T>
class MemberEvent : public Event
{
public:
    using Method = void (T::*)();
    MemberEvent(T *object, Method method) : m_object(object), m_method(method) {}

    static EventPtr createEvent(T *object, Method method)
    {
        return std::make_shared<MemberEvent>(object, method);
    }
    void process() override { (m_object->*m_method)(); }
    bool refersTo(const void *object) const override
    {
        return Event::refersTo(object) || static_cast<const void *>(m_object) == object;
    }

    T *m_object;
    Method m_method;
};

template <class T>
class MemberIntEvent : public Event
{
public:
    using Method = void (T::*)(int);
    MemberIntEvent(T *object, Method method, int value)
        : m_value(value), m_object(object), m_method(method)
    {
    }

    static EventPtr createIntEvent(T *object, Method method, int value)
    {
        return std::make_shared<MemberIntEvent>(object, method, value);
    }
    void process() override { (m_object->*m_method)(m_value); }
    bool refersTo(const void *object) const override
    {
        return Event::refersTo(object) || static_cast<const void *>(m_object) == object;
    }

    int m_value;
    T *m_object;
    Method m_method;
};

#endif
