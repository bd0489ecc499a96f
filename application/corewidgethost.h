#ifndef APPLICATION_COREWIDGETHOST_H
#define APPLICATION_COREWIDGETHOST_H

#include "view/widgethost.h"

// The application core as host of the widget trees: the event queues, menu
// mode and menu back buffer and the action control bar of the application
// object, and the display and settings services that start-up connects.
// The application object installs it while it exists.
class CoreWidgetHost : public WidgetHost
{
public:
    void removeEventsOfSender(Widget *sender) override;
    bool isMenuMode() const override;
    void repaint(Widget *widget) override;
    Widget *actionControlbar() const override;
    bool page(Page *page) const override;
    void resetClipRect() override;
    void setClipRect(int x0, int y0, int x1, int y1) override;
    void fillRect(int x, int y, int width, int height, int role) override;
};

#endif
