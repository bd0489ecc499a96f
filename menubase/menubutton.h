#ifndef MENUBASE_MENUBUTTON_H
#define MENUBASE_MENUBUTTON_H

#include "menubase/event.h"
#include "menubase/eventprocessor.h"
#include "view/widget.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPen>
#include <QString>

#include <memory>

class RadioButtonList;

// The touch button of the menus: a rounded key with centred lines of text
// ("\n" separates them), selected, pressed and enabled states, and a list of
// events that a press runs. A press is deferred: it posts a PressedEvent for
// the next frame, which posts the button's events. Buttons may form a radio
// group, act as toggles, or repeat their press while held.
class MenuButton : public Widget
{
public:
    MenuButton(Widget *parent, const QString &text);
    ~MenuButton() override;

    void paint(QPainter *painter) override;
    bool mousePressed(int x, int y) override;
    bool mouseReleased(int x, int y) override;
    void onMenuVSync() override;

    // Fixed in height, expanding in width, a radio group of its own, every
    // flag cleared but enabled.
    void init();
    // Stores and repaints only a changed text.
    void setText(const QString &text);
    // Clearing also clears the pressed look; no repaint.
    void setSelected(bool selected);
    void setBackgroundColor(const QColor &color);
    void setTextColor(const QColor &color);
    // Posts the button's events now, with the button as their sender.
    void mousePressedImpl();
    // Runs mousePressedImpl in the next frame.
    void postPressedEvent();

    // The room a button keeps beside its text, both sides together.
    static constexpr int textPadding = 10;
    // The line as shown in a button of the given width: shortened with "..."
    // while it is wider than width - textPadding.
    static QString fitLine(const QString &line, int width, const QFontMetrics &metrics);
    // The font the text is drawn with, and the widest line shown whole.
    QFont textFont() const;
    int textRoom() const { return m_width - textPadding; }

    QString m_text;
    bool m_selected;
    bool m_toggle;
    std::shared_ptr<RadioButtonList> m_radioButtonList;
    bool m_pressed;
    bool m_enabled;
    EventProcessor m_pressedEvents;
    bool m_hasBackgroundColor;
    QColor m_backgroundColor;
    QPen m_textPen;
    bool m_reselectClosesField;
    bool m_autoRepeat;
    int m_repeatCounter;
    int m_repeatDelay;
};

// The deferred half of a press. Its sender is the button, so a button that
// dies before the next frame withdraws it.
class PressedEvent : public Event
{
public:
    explicit PressedEvent(MenuButton *button);
    void process() override;
    bool refersTo(const void *object) const override;

    MenuButton *m_button;
};

#endif
