#ifndef MENUBASE_BUTTONWIDTHFORTEXT_H
#define MENUBASE_BUTTONWIDTHFORTEXT_H

class QFontMetrics;
class QString;

// The narrowest menu button that shows every line of the text whole:
// MenuButton::fitLine cuts a line that comes within 9 pixels of the width.
int buttonWidthForText(const QString &text, const QFontMetrics &metrics);

#endif
