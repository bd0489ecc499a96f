/*
 * Forwards widget-host calls to the application object and to the display and settings services.
 * It does nothing, or gives false or nullptr, when the object or service it needs is absent.
 */
#include "application/corewidgethost.h"

#include "application/displayservices.h"
#include "application/instruments.h"
#include "application/settingsservices.h"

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
    const DisplayServices *display = DisplayServices::instance();
    if (!display)
        return false;
    // Only the framebuffer size and the rotation are copied into the page.
    const DisplayServices::DrawTarget target = display->drawTarget();
    page->framebufferWidth = target.framebufferWidth;
    page->framebufferHeight = target.framebufferHeight;
    page->rotation = target.rotation;
    // Without display services, the page is left untouched and the result is false.
    return true;
}

void CoreWidgetHost::resetClipRect()
{
    if (DisplayServices *display = DisplayServices::instance())
        display->resetClipRect();
}

void CoreWidgetHost::setClipRect(int x0, int y0, int x1, int y1)
{
    if (DisplayServices *display = DisplayServices::instance())
        display->setClipRect(x0, y0, x1, y1);
}

void CoreWidgetHost::fillRect(int x, int y, int width, int height, int role)
{
    DisplayServices *display = DisplayServices::instance();
    const SettingsServices *settings = SettingsServices::instance();
    // The settings' scheme turns the colour role into a colour. Nothing is drawn unless both
    // services exist.
    if (display && settings)
        display->fillRect(x, y, width, height, settings->schemeColor(role));
}
