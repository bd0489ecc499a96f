/*
 * Keeps the one installed TouchEventHost in an atomic pointer, so any thread can fetch it.
 */
#include "hardware/toucheventhost.h"

#include <atomic>

namespace {

std::atomic<TouchEventHost *> installedHost{nullptr};

} // namespace

TouchEventHost *TouchEventHost::instance()
{
    return installedHost.load();
}

void TouchEventHost::install(TouchEventHost *host)
{
    installedHost.store(host);
}
