/*
 * Holds one process-wide registry pointer atomically. install replaces it, and installing null
 * clears it. instance returns whatever is installed, or null.
 */
#include "menubase/timerregistry.h"

#include <atomic>

namespace {

std::atomic<TimerRegistry *> installedRegistry{nullptr};

} // namespace

TimerRegistry *TimerRegistry::instance()
{
    return installedRegistry.load();
}

void TimerRegistry::install(TimerRegistry *registry)
{
    installedRegistry.store(registry);
}
