#include "application/corewidgethost.h"

#include "application/coreservices.h"
#include "application/instruments.h"

void CoreWidgetHost::removeEventsOfSender(Widget *sender)
{
    if (instrumentsApp)
        instrumentsApp->removeEventsOfSender(sender);
}

bool CoreWidgetHost::isMenuMode() const
{
    return instrumentsApp && instrumentsApp->isMenuMode();
}

void CoreWidgetHost::repaint(Widget *widget)
{
    if (instrumentsApp)
        instrumentsApp->repaint(widget);
}

Widget *CoreWidgetHost::actionControlbar() const
{
    return instrumentsApp ? instrumentsApp->m_actionControlbar : nullptr;
}

bool CoreWidgetHost::page(Page *page) const
{
    const CoreServices &services = coreServices();
    if (!services.drawTarget)
        return false;
    const CoreServices::DrawTarget target = services.drawTarget();
    page->framebufferWidth = target.framebufferWidth;
    page->framebufferHeight = target.framebufferHeight;
    page->rotation = target.rotation;
    return true;
}

void CoreWidgetHost::resetClipRect()
{
    const CoreServices &services = coreServices();
    if (services.resetClipRect)
        services.resetClipRect();
}

void CoreWidgetHost::setClipRect(int x0, int y0, int x1, int y1)
{
    const CoreServices &services = coreServices();
    if (services.setClipRect)
        services.setClipRect(x0, y0, x1, y1);
}

void CoreWidgetHost::fillRect(int x, int y, int width, int height, int role)
{
    const CoreServices &services = coreServices();
    if (services.fillRect && services.schemeColor)
        services.fillRect(x, y, width, height, services.schemeColor(role));
}
