/*
 * Holds the installed ActionHost in an atomic pointer that install sets and instance reads.
 */
#include "menubase/actionhost.h"

#include <atomic>

namespace {

std::atomic<ActionHost *> installedHost{nullptr};

} // namespace

ActionHost *ActionHost::instance()
{
    return installedHost.load();
}

void ActionHost::install(ActionHost *host)
{
    installedHost.store(host);
}
