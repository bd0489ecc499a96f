#include "menubase/eventprocessor.h"

#include "application/instruments.h"

#include <cstdio>

void EventProcessor::addEvent(const EventPtr &event)
{
    m_events.push_back(event);
}

void EventProcessor::signal(Widget *sender)
{
    if (!instrumentsApp) {
        std::printf("warning: EventProcessor::signal: no application object, %zu events dropped\n",
                    m_events.size());
        return;
    }
    for (const EventPtr &event : m_events) {
        if (!event)
            continue;
        event->m_sender = sender;
        instrumentsApp->postEvent(event);
    }
}

void EventProcessor::clear()
{
    m_events.clear();
}
