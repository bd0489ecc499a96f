#ifndef VIEW_WIDGETPOINTER_H
#define VIEW_WIDGETPOINTER_H

#include "view/widget.h"

#include <memory>

// A weak reference to a widget: reads null as soon as the widget is deleted.
class WidgetPointer
{
public:
    WidgetPointer() = default;
    explicit WidgetPointer(Widget *widget) { reset(widget); }

    void reset(Widget *widget)
    {
        if (widget)
            m_token = widget->lifeToken();
        else
            m_token.reset();
    }
    Widget *get() const { return m_token ? *m_token : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::shared_ptr<Widget *> m_token;
};

#endif
