#include "view/widgethost.h"

namespace {

WidgetHost *installedHost = nullptr;

} // namespace

WidgetHost *WidgetHost::instance()
{
    return installedHost;
}

void WidgetHost::install(WidgetHost *host)
{
    installedHost = host;
}
