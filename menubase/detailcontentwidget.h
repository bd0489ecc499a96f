#ifndef MENUBASE_DETAILCONTENTWIDGET_H
#define MENUBASE_DETAILCONTENTWIDGET_H

#include "view/widget.h"

// The detail area of a menu page, where the open field shows its editor; a
// widget type of its own with no behaviour of its own.
class DetailContentWidget : public Widget
{
public:
    explicit DetailContentWidget(Widget *parent) : Widget(0, 0, 0, 0, parent) {}
};

#endif
