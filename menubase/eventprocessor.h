#ifndef MENUBASE_EVENTPROCESSOR_H
#define MENUBASE_EVENTPROCESSOR_H

#include "menubase/event.h"

#include <vector>

class Widget;

// The events an owner (an action, a button, an editor) fires. Signalling
// posts every listed event, stamped with the sender, to the event sink (the
// application's event queue); nothing runs at that point.
class EventProcessor
{
public:
    void addEvent(const EventPtr &event);
    void signal(Widget *sender);
    void clear();
    // Forgets the events that act on `object` (one about to be deleted).
    void removeEventsReferringTo(const void *object);
    bool isEmpty() const { return m_events.empty(); }

    std::vector<EventPtr> m_events;
};

#endif
