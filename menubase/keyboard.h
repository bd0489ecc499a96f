#ifndef MENUBASE_KEYBOARD_H
#define MENUBASE_KEYBOARD_H

#include "menubase/group.h"

#include <QString>

class TextChangeEvent;
class TextField;

// The on-screen keyboard: a text field with a Backspace key, then rows of
// keys in one of four fixed layouts (any other type is the full one). Every
// key goes straight to the text field.
class Keyboard : public Group
{
public:
    enum Layout { FullLayout = 0, NoPunctuationLayout = 1, NumericLayout = 2, DigitsOnlyLayout = 3 };

    Keyboard(Widget *parent, const QString &text, int maxLength, int layoutType);

    // The text field owns the event and fires it after every key.
    void setTextChangeEvent(TextChangeEvent *event);

    TextField *m_textField;

private:
    void addKeyRow(const char *keys);
};

#endif
