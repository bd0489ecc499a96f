#ifndef MENUBASE_BUTTONWIDTHFORTEXT_H
#define MENUBASE_BUTTONWIDTHFORTEXT_H

class QFontMetrics;
class QString;

// The narrowest menu button that shows every line of the text whole:
// MenuButton::fitLine cuts a line wider than the width less the button's
// text padding.
int buttonWidthForText(const QString &text, const QFontMetrics &metrics);

#endif
