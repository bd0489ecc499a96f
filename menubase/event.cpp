/*
 * Holds the base event state and the plain-function event. The sender starts null, and a null
 * object never matches refersTo.
 */
#include "menubase/event.h"

Event::Event() : m_sender(nullptr) {}

Event::~Event() = default;

bool Event::refersTo(const void *object) const
{
    return object && static_cast<const void *>(m_sender) == object;
}

SimpleCallEvent::SimpleCallEvent(Function function) : m_function(function) {}

void SimpleCallEvent::process()
{
    m_function(this);
}

EventPtr createCallEvent(SimpleCallEvent::Function function)
{
    return std::make_shared<SimpleCallEvent>(function);
}
