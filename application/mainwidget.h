#ifndef APPLICATION_MAINWIDGET_H
#define APPLICATION_MAINWIDGET_H

#include "view/widget.h"

// The root of the measuring screen: every instrument view, key panel and
// both control bars are its children. A release anywhere on it asks for the
// control bars to pop up before the children get it.
class MainWidget : public Widget
{
public:
    MainWidget(int x0, int y0, int width, int height);
    ~MainWidget() override;

    bool mouseReleased(int x, int y) override;
};

#endif
