#ifndef MENUBASE_BUTTONKIT_H
#define MENUBASE_BUTTONKIT_H

#include "view/actionbuttonkit.h"

// The key panels that Widget::addActions builds: soft keys (Button) bound to
// actions, in a row or column layout of the menu toolkit. Start-up installs
// the one instance.
class ButtonKit : public ActionButtonKit
{
public:
    bool offersButton(const Action &action) override;
    LayoutManager *createLayout(bool row) override;
    Widget *createButton(const std::shared_ptr<Action> &action, Widget *parent) override;
    QSize setTextSize(Widget *button, float size) override;
};

#endif
