#ifndef MENUBASE_BUTTONWIDTHFORTEXT_H
#define MENUBASE_BUTTONWIDTHFORTEXT_H

class QFontMetrics;
class QString;

// The width of the text's widest line ("\n" separates lines) as the menu
// buttons and the soft keys lay a line out: what a button must leave free
// for the text, beside the room it keeps at its sides.
int widestLineWidth(const QString &text, const QFontMetrics &metrics);

// The narrowest menu button that shows every line of the text whole:
// MenuButton::fitLine cuts a line wider than the width less the button's
// text padding.
int buttonWidthForText(const QString &text, const QFontMetrics &metrics);

#endif
