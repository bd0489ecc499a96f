#ifndef VIEW_ACTIONBUTTONKIT_H
#define VIEW_ACTIONBUTTONKIT_H

#include "utility/installable.h"

#include <QSize>

#include <memory>

class Action;
class LayoutManager;
class Widget;

// What Widget::addActions needs of the menu toolkit: which actions get a
// button, its row and column layouts and its buttons bound to actions. The
// widget base sits below the toolkit and never reads an action itself. The
// toolkit installs its kit at start-up; without one, addActions builds
// nothing.
class ActionButtonKit : public Installable<ActionButtonKit>
{
public:
    virtual ~ActionButtonKit() = default;

    // True for an action that gets a button: one on its key panel or with a
    // key function (Action::offersButton).
    virtual bool offersButton(const Action &action) = 0;
    // A row (horizontal) or column layout with all borders 0.
    virtual LayoutManager *createLayout(bool row) = 0;
    // A button at (0, 0, 0, 0) with the action's button text, child of
    // parent, bound to the action.
    virtual Widget *createButton(const std::shared_ptr<Action> &action, Widget *parent) = 0;
    // Gives the button a text size (a point size; 0 the menu's default) and
    // re-measures its label; returns the label's width and height at it.
    virtual QSize setTextSize(Widget *button, float size) = 0;
};

#endif
