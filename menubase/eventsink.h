#ifndef MENUBASE_EVENTSINK_H
#define MENUBASE_EVENTSINK_H

#include "menubase/event.h"
#include "utility/installable.h"

// Where signalled events go: the application's event queue, which runs them
// on the GUI thread in the next frame. The application object installs
// itself while it exists; without a sink a signal drops its events with a
// warning.
class EventSink : public Installable<EventSink>
{
public:
    virtual ~EventSink() = default;

    // From any thread.
    virtual void postEvent(const EventPtr &event) = 0;
    // Runs the event in the frame after the one being processed.
    virtual void postEventNextFrame(const EventPtr &event) = 0;
};

#endif
