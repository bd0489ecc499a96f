/*
 * Turns a preset problem into the line shown for it. A table pairs each kind with an English
 * template and whether the unit is at fault. entryOf finds a kind's entry, and filledIn puts the
 * problem's values in place of %1, %2 and so on. text() fills the English template as it is.
 * translatedText() first looks the template up in the "IncompatiblePreset" context, the same
 * context the table's QT_TRANSLATE_NOOP marks use.
 */
#include "config/presetproblem.h"

#include <QCoreApplication>

namespace {

struct ProblemText
{
    PresetProblem::Kind kind;
    const char *text; // English; %1, %2, ... are the problem's values
    // True where the unit, not the file, is at fault; isUnitFault reads only this flag.
    bool unitFault;
};

// Looked up by kind, not by position, so the order need not follow the enum. Plain literals, which
// carry no translation mark, are said only in English.
const ProblemText problemTexts[] = {
    {PresetProblem::None, "", false},
    {PresetProblem::FileOpenError, QT_TRANSLATE_NOOP("IncompatiblePreset", "File open error"), false},
    {PresetProblem::FileTooLarge, QT_TRANSLATE_NOOP("IncompatiblePreset", "File too large"), false},
    {PresetProblem::FileCorrupted, QT_TRANSLATE_NOOP("IncompatiblePreset", "File corrupted"), false},
    {PresetProblem::VersionConflict, QT_TRANSLATE_NOOP("IncompatiblePreset", "Version conflict"), false},
    {PresetProblem::DifferingRotation, QT_TRANSLATE_NOOP("IncompatiblePreset", "Differing screen rotation"), false},
    {PresetProblem::DifferingResolution, QT_TRANSLATE_NOOP("IncompatiblePreset", "Differing screen resolution"),
     false},
    {PresetProblem::MissingDomain,
     QT_TRANSLATE_NOOP("IncompatiblePreset", "Required input domain interface not found: %1"), false},
    {PresetProblem::MissingChannels,
     QT_TRANSLATE_NOOP("IncompatiblePreset", "Required input channel count not found: %1"), false},
    {PresetProblem::TooManyInstruments,
     QT_TRANSLATE_NOOP("IncompatiblePreset", "Too many instruments in a group (at most %1)"), false},
    {PresetProblem::TooManyChannels, QT_TRANSLATE_NOOP("IncompatiblePreset", "Too many channels in a group (at most %1)"),
     false},
    {PresetProblem::TooManyAudioGroups, QT_TRANSLATE_NOOP("IncompatiblePreset", "Too many audio groups (at most %1)"),
     false},
    {PresetProblem::TooManyNonAudioGroups,
     QT_TRANSLATE_NOOP("IncompatiblePreset", "Too many non-audio groups (at most %1)"), false},
    {PresetProblem::GroupNotLoadable,
     QT_TRANSLATE_NOOP("IncompatiblePreset", "Channel mode or domain of group %1 not found"), false},
    {PresetProblem::DefaultFileName, QT_TRANSLATE_NOOP("IncompatiblePreset", "File name \"DEFAULT\" not allowed"),
     false},
    // Only the web server's answers and the log say these.
    {PresetProblem::NoPresetName, "\"%1\" cannot be the name of a preset", false},
    {PresetProblem::FactoryPresetName, "%1 is a factory preset of this unit; send the file under another name",
     false},
    // %2 is the character, quoted, or its code where it cannot be seen.
    {PresetProblem::NameCharacter,
     "the preset name %1 holds %2, which a preset name cannot hold (it holds Latin-1 characters only); send the file "
     "under another name",
     false},
    {PresetProblem::NameUnseenCharacter,
     "the preset name %1 holds %2, a character that cannot be seen, which a preset name cannot hold; send the file "
     "under another name",
     false},
    {PresetProblem::ShortNameInvalid,
     "a preset name has at most %2 characters, and this file's name cut to %2 gives \"%1\", which cannot be the name "
     "of a preset; send the file under another name of at most %2 characters",
     false},
    {PresetProblem::ShortNameTaken,
     "a preset name has at most %2 characters, and the preset %1 exists and was not sent under this file's name; "
     "send the file as %1.xml to replace that preset, or under another name of at most %2 characters",
     false},
    {PresetProblem::AlreadyHeld,
     "the preset %1 already holds this file's bytes, sent as %2; nothing was changed, and this file's name does not "
     "replace that preset",
     false},
    {PresetProblem::SentFileUnreadable, "the file sent could not be read back", true},
    {PresetProblem::NotStored, "the preset could not be stored in the preset folder", true},
    {PresetProblem::FileNotStored, "the file could not be stored", true},
    {PresetProblem::NotStartPreset, "the preset %1 is stored and shown, but could not be kept as the start preset",
     true},
};

// A linear search over a few dozen entries. A kind with no entry gets None's entry, so its text is
// empty and it is not a unit fault.
const ProblemText &entryOf(PresetProblem::Kind kind)
{
    for (const ProblemText &entry : problemTexts) {
        if (entry.kind == kind)
            return entry;
    }
    return problemTexts[0];
}

// One pass, so that a value holding "%2" (a name sent) stays as it is.
QString filledIn(const QString &text, const QStringList &values)
{
    QString filled;
    for (int i = 0; i < text.size(); ++i) {
        // n is the digit after a '%', or -1 when the '%' is last or the next character is no
        // digit. Only one digit is read, so "%12" is read as %1 followed by "2".
        const int n = i + 1 < text.size() && text.at(i) == QLatin1Char('%') ? text.at(i + 1).digitValue() : -1;
        // For "at most %1" with values {"16"} this gives "at most 16". A "%3" with only two values
        // is copied as it stands.
        if (n >= 1 && n <= values.size()) {
            filled += values.at(n - 1);
            // Skips the digit just consumed.
            ++i;
        } else {
            filled += text.at(i);
        }
    }
    return filled;
}

} // namespace

// The default empty value still makes a one-element list, so a %1 in the text becomes empty.
PresetProblem::PresetProblem(Kind kind, const QString &value)
    : PresetProblem(kind, QStringList{value})
{
}

// Limits and group numbers are stored as decimal text: 16 becomes "16".
PresetProblem::PresetProblem(Kind kind, int value)
    : PresetProblem(kind, QString::number(value))
{
}

PresetProblem::PresetProblem(Kind kind, const QStringList &values)
    : m_kind(kind),
      m_values(values)
{
}

bool PresetProblem::isUnitFault() const
{
    return entryOf(m_kind).unitFault;
}

QString PresetProblem::text() const
{
    // Latin-1 reading is enough because every template is ASCII.
    return filledIn(QLatin1String(entryOf(m_kind).text), m_values);
}

QString PresetProblem::translatedText() const
{
    // Uses the same context as the table's marks so a translation is found. Qt returns the English
    // template where there is no translation.
    return filledIn(QCoreApplication::translate("IncompatiblePreset", entryOf(m_kind).text), m_values);
}
