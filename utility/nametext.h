#ifndef UTILITY_NAMETEXT_H
#define UTILITY_NAMETEXT_H

#include <QString>

// How the unit writes and shows the names a user gives (a preset's name, the
// name of the file it comes in).

// The name in upper case, as the unit keeps it: each Latin-1 letter whose
// capital is one Latin-1 character becomes that capital; every other
// character stays as it was (ß, ÿ and µ, whose capitals are "SS" or lie
// beyond Latin-1, and any character beyond Latin-1). So a name keeps its
// length, and a Latin-1 name stays Latin-1: the settings files that name a
// preset and the screen's font hold Latin-1 only.
QString nameUpperCase(const QString &name);

// Whether the character (a Unicode code point) cannot be seen where it
// stands: a control or format character (the soft hyphen), a blank or line
// separator, a combining mark, a surrogate, private or unassigned.
bool isUnseenCharacter(uint character);

// The character's code, "U+00AD": how the unit names a character it
// refuses where the character itself would not be seen (the screen's font
// holds Latin-1 only).
QString characterCode(uint character);

#endif
