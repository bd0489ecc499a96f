#ifndef VIEW_WIDGETHOST_H
#define VIEW_WIDGETHOST_H

#include "utility/installable.h"

class Widget;

// What the widget base needs of the program above it: the application's
// event queues and menu back buffer, the action control bar, and the 2D
// engine on the page being drawn. The application installs its host while
// it exists; without a host a widget withdraws no events, repaints no menu,
// clips to no control bar and draws nothing itself.
class WidgetHost : public Installable<WidgetHost>
{
public:
    // The page being drawn, in device orientation.
    struct Page
    {
        int framebufferWidth = 0;
        int framebufferHeight = 0;
        int rotation = 2;
    };

    virtual ~WidgetHost() = default;

    // Withdraws every queued event that the widget sent.
    virtual void removeEventsOfSender(Widget *sender) = 0;
    // While the menu is open, a widget that repaints is also copied into the
    // menu's back buffer again.
    virtual bool isMenuMode() const = 0;
    virtual void repaint(Widget *widget) = 0;
    // The action control bar, or null; while it is visible the drawing of a
    // frame stays above it.
    virtual Widget *actionControlbar() const = 0;

    // The page being drawn; false while there is none.
    virtual bool page(Page *page) const = 0;
    // The 2D engine's clip rectangle on that page, in device coordinates.
    virtual void resetClipRect() = 0;
    virtual void setClipRect(int x0, int y0, int x1, int y1) = 0;
    // Fills a rectangle with the colour of a role of the colour scheme.
    virtual void fillRect(int x, int y, int width, int height, int role) = 0;
};

#endif
