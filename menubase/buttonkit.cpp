/*
 * Supplies soft keys to generic action panels. The action decides whether it gets a key, layouts
 * are zero-margin rows or columns, and each key is a Button bound to its action.
 */
#include "menubase/buttonkit.h"

#include "menubase/action.h"
#include "menubase/button.h"
#include "menubase/layout.h"

bool ButtonKit::offersButton(const Action &action)
{
    return action.offersButton();
}

LayoutManager *ButtonKit::createLayout(bool row)
{
    if (row)
        return new HorizontalLayout(0, 0, 0, 0);
    return new VerticalLayout(0, 0, 0, 0);
}

Widget *ButtonKit::createButton(const std::shared_ptr<Action> &action, Widget *parent)
{
    auto *button = new Button(0, 0, 0, 0, action->getKeyText(), parent);
    button->setAction(action);
    return button;
}

QSize ButtonKit::setTextSize(Widget *widget, float size)
{
    auto *button = dynamic_cast<Button *>(widget);
    if (!button)
        return QSize();
    button->m_fontPointSize = size;
    // Renders at once, so the returned size reflects the new font.
    button->initImpl();
    return QSize(button->m_textWidth, button->m_textHeight);
}
