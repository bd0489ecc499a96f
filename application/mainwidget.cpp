/*
 * Builds the parentless root widget of the measuring screen and handles releases on it.
 */
#include "application/mainwidget.h"

#include "application/measuringscreenservices.h"

MainWidget::MainWidget(int x0, int y0, int width, int height)
    : Widget(x0, y0, width, height, nullptr)
{
}

MainWidget::~MainWidget() = default;

bool MainWidget::mouseReleased(int x, int y)
{
    if (MeasuringScreenServices *screen = MeasuringScreenServices::instance())
        screen->showControlbar();
    Widget::mouseReleased(x, y);
    // The release always counts as handled, whatever the children did with it.
    return true;
}
