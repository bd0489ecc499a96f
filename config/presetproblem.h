#ifndef CONFIG_PRESETPROBLEM_H
#define CONFIG_PRESETPROBLEM_H

#include <QString>
#include <QStringList>

// Why the unit does not take a preset file, or could not keep one: a kind,
// with the values its text names (a domain, a limit, a group, a name).
// The text is made only where it is shown: in English for the log and the
// web server's answers, in the user's language on the screen.
class PresetProblem
{
public:
    enum Kind {
        None,
        // The file is at fault.
        FileOpenError,
        FileTooLarge,
        FileCorrupted,
        VersionConflict,
        DifferingRotation,
        DifferingResolution,
        MissingDomain,
        MissingChannels,
        TooManyInstruments,
        TooManyChannels,
        TooManyAudioGroups,
        TooManyNonAudioGroups,
        GroupNotLoadable,
        DefaultFileName,
        NoPresetName,
        FactoryPresetName,
        NameCharacter,
        NameUnseenCharacter,
        ShortNameInvalid,
        ShortNameTaken,
        // Not a fault: the preset already holds the file's bytes, sent
        // under another name; nothing is changed.
        AlreadyHeld,
        // The unit is at fault: it could not read or keep a file it took.
        SentFileUnreadable,
        NotStored,
        FileNotStored,
        NotStartPreset,
    };

    PresetProblem() = default;
    explicit PresetProblem(Kind kind, const QString &value = QString());
    PresetProblem(Kind kind, int value);
    // A text that names more than one value: %1, %2, ... in turn.
    PresetProblem(Kind kind, const QStringList &values);

    Kind kind() const { return m_kind; }
    bool isNone() const { return m_kind == None; }
    // Whether the unit, not the file, is at fault.
    bool isUnitFault() const;
    // The reason in English, one line; empty for None.
    QString text() const;
    // The reason in the user's language.
    QString translatedText() const;

private:
    Kind m_kind = None;
    QStringList m_values;
};

#endif
