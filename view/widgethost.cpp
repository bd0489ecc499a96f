/*
 * Holds one installed host in an atomic pointer; installing null removes it.
 */
#include "view/widgethost.h"

#include <atomic>

namespace {

std::atomic<WidgetHost *> installedHost{nullptr};

} // namespace

WidgetHost *WidgetHost::instance()
{
    return installedHost.load();
}

void WidgetHost::install(WidgetHost *host)
{
    installedHost.store(host);
}
