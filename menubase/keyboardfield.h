#ifndef MENUBASE_KEYBOARDFIELD_H
#define MENUBASE_KEYBOARDFIELD_H

#include <QString>

class Attribute;
class Group;
class MenuButton;
class MenuScreen;
class TextChangeEvent;

// What the text and integer fields share: their field button, and the
// keyboard they open in the page's detail area.
namespace KeyboardField {

// A plain button with label and value (compact) or a labelled row.
MenuButton *createButton(Group *parent, const Attribute &attribute, const QString &valueText, bool compact);
// Clears the detail area and opens the keyboard there with the text; the
// keyboard's text field owns the change event.
void openKeyboard(MenuScreen *screen, Attribute *attribute, const QString &text, int keyboardType,
                  TextChangeEvent *changeEvent);

} // namespace KeyboardField

#endif
