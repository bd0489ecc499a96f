/*
 * Keeps an owner's event list and posts it on signal. Each non-null event is stamped with the
 * sender and handed to the event sink; without a sink, all events are dropped with a warning.
 */
#include "menubase/eventprocessor.h"

#include "menubase/eventsink.h"

#include <algorithm>
#include <cstdio>

void EventProcessor::addEvent(const EventPtr &event)
{
    m_events.push_back(event);
}

void EventProcessor::signal(Widget *sender)
{
    EventSink *sink = EventSink::instance();
    if (!sink) {
        std::printf("warning: EventProcessor::signal: no event sink, %zu events dropped\n", m_events.size());
        return;
    }
    for (const EventPtr &event : m_events) {
        if (!event)
            continue;
        // An event shared by several processors keeps the sender of the latest signal.
        event->m_sender = sender;
        sink->postEvent(event);
    }
}

void EventProcessor::clear()
{
    m_events.clear();
}

void EventProcessor::removeEventsReferringTo(const void *object)
{
    const auto refers = [object](const EventPtr &event) { return event && event->refersTo(object); };
    m_events.erase(std::remove_if(m_events.begin(), m_events.end(), refers), m_events.end());
}
