#include "config/presetproblem.h"

#include <QCoreApplication>

namespace {

struct ProblemText
{
    PresetProblem::Kind kind;
    const char *text; // English; %1 is the problem's value
    bool unitFault;
};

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
    {PresetProblem::SentFileUnreadable, "the file sent could not be read back", true},
    {PresetProblem::NotStored, "the preset could not be stored in the preset folder", true},
    {PresetProblem::FileNotStored, "the file could not be stored", true},
    {PresetProblem::NotStartPreset, "the preset %1 is stored and shown, but could not be kept as the start preset",
     true},
};

const ProblemText &entryOf(PresetProblem::Kind kind)
{
    for (const ProblemText &entry : problemTexts) {
        if (entry.kind == kind)
            return entry;
    }
    return problemTexts[0];
}

QString filledIn(const QString &text, const QString &value)
{
    return text.contains(QLatin1String("%1")) ? text.arg(value) : text;
}

} // namespace

PresetProblem::PresetProblem(Kind kind, const QString &value)
    : m_kind(kind),
      m_value(value)
{
}

PresetProblem::PresetProblem(Kind kind, int value)
    : PresetProblem(kind, QString::number(value))
{
}

bool PresetProblem::isUnitFault() const
{
    return entryOf(m_kind).unitFault;
}

QString PresetProblem::text() const
{
    return filledIn(QLatin1String(entryOf(m_kind).text), m_value);
}

QString PresetProblem::translatedText() const
{
    return filledIn(QCoreApplication::translate("IncompatiblePreset", entryOf(m_kind).text), m_value);
}
