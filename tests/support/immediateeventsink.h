#ifndef TESTS_SUPPORT_IMMEDIATEEVENTSINK_H
#define TESTS_SUPPORT_IMMEDIATEEVENTSINK_H

#include "menubase/eventsink.h"

// Runs every event as soon as it is posted, this frame's and the next's
// alike, so that a pressed key's events have run when the press returns;
// installed while it lives.
class ImmediateEventSink : public EventSink
{
public:
    ImmediateEventSink() { install(this); }
    ~ImmediateEventSink() override { install(nullptr); }
    void postEvent(const EventPtr &event) override { event->process(); }
    void postEventNextFrame(const EventPtr &event) override { event->process(); }
};

#endif
