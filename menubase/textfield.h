#ifndef MENUBASE_TEXTFIELD_H
#define MENUBASE_TEXTFIELD_H

#include "menubase/event.h"
#include "menubase/timer.h"
#include "view/widget.h"

#include <QString>

class TextField;

// Reports a typed text: the text field writes the text into m_text and runs
// the event at once. Subclasses write the text where it belongs.
class TextChangeEvent : public Event
{
public:
    QString m_text;
};

// Blinks the cursor of its text field once a second.
class TextFieldTimer : public Timer
{
public:
    explicit TextFieldTimer(TextField *textField) : Timer(1000), m_textField(textField) {}
    void onTimer() override;

    TextField *m_textField;
};

// The one-line entry box of the on-screen keyboard: the typed text, at most
// m_maxLength characters, a blinking cursor behind it. It takes characters
// only through keyPressed (touches pass through) and reports every key to
// its change event, which it owns.
class TextField : public Widget
{
public:
    TextField(Widget *parent, const QString &text, int maxLength);
    TextField(int x0, int y0, int width, int height, Widget *parent, const QString &text, int maxLength);
    ~TextField() override;

    void paint(QPainter *painter) override;
    // Appends a Latin-1 character (32 to 255) while there is room, removes
    // the last one on Backspace, and reports the text for every code.
    bool keyPressed(int keyCode) override;

    void onTimer();
    // Takes ownership; fired after every key from then on.
    void setTextChangeEvent(TextChangeEvent *event);

    QString m_text;
    int m_maxLength;
    TextFieldTimer *m_timer;
    bool m_cursorVisible;
    TextChangeEvent *m_textChangeEvent;

private:
    void init();
};

// A typed text read as a decimal integer: optional leading blanks, an
// optional sign, then digits up to the first other character; 0 when there
// are no digits. A number beyond the int range gives the nearest end of it.
int decimalTextToInt(const QString &text);

#endif
