/*
 * Keeps the installed sink in one atomic pointer, which any thread may read or replace.
 */
#include "menubase/eventsink.h"

#include <atomic>

namespace {

std::atomic<EventSink *> installedSink{nullptr};

} // namespace

EventSink *EventSink::instance()
{
    return installedSink.load();
}

void EventSink::install(EventSink *sink)
{
    installedSink.store(sink);
}
