#ifndef MENUBASE_SLIDER_H
#define MENUBASE_SLIDER_H

#include "menubase/buttongroup.h"
#include "menubase/event.h"

#include <QString>

class MenuButton;

// The frame of every slider: a dark rounded panel with the content of the
// subclass on top and a row of five buttons below: "<<" to the lower end,
// "<" one step down, the wide default button, ">" one step up, ">>" to the
// upper end. "<" and ">" repeat while held. The content comes from a
// virtual function, so subclasses build in two steps: construct, then init.
class Slider : public ButtonGroup
{
public:
    using SliderEvent = MemberEvent<Slider>;
    using SliderIntEvent = MemberIntEvent<Slider>;

    Slider(Widget *parent, const QString &defaultButtonText);

    virtual void onFastLeft() = 0;
    virtual void onLeft() = 0;
    virtual void onDefault() = 0;
    virtual void onRight() = 0;
    virtual void onFastRight() = 0;
    virtual void createComponent() = 0;

    // Colour, layout, content and the button row.
    void init();
    MenuButton *addButton(Widget *row, const QString &caption, void (Slider::*method)());
    MenuButton *addIntButton(Widget *row, const QString &caption, void (Slider::*method)(int), int argument);

    QString m_defaultButtonText;
};

#endif
