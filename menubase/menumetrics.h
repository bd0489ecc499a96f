#ifndef MENUBASE_MENUMETRICS_H
#define MENUBASE_MENUMETRICS_H

#include <QCoreApplication>
#include <QString>

// The border, in pixels, around a page's panels, toolbars and detail areas.
const int menuBorder = 6;

// The border, in pixels, inside the frame around a detail area's list of
// choices.
const int menuChoiceFrameBorder = 2;

// Compact fields stand this many to a row.
const int compactFieldsPerRow = 3;

// A text of the menu's own keys and questions, in the device's language.
inline QString menuText(const char *text)
{
    return QCoreApplication::translate("Menu", text);
}

#endif // MENUBASE_MENUMETRICS_H
