#ifndef MENUBASE_KEYBOARD_H
#define MENUBASE_KEYBOARD_H

#include "menubase/group.h"

#include <QString>

class TextChangeEvent;
class TextField;

// The on-screen keyboard: a text field with a Backspace key, then rows of
// keys in one of four fixed layouts (0 full, 1 without the punctuation keys,
// 2 numeric pad with a point, 3 digits only; any other type is 0). Every key
// goes straight to the text field.
class Keyboard : public Group
{
public:
    Keyboard(Widget *parent, const QString &text, int maxLength, int layoutType);

    // The text field owns the event and fires it after every key.
    void setTextChangeEvent(TextChangeEvent *event);

    TextField *m_textField;

private:
    void addKeyRow(const char *keys);
};

#endif
