#ifndef CONFIG_PRESETSTORE_H
#define CONFIG_PRESETSTORE_H

#include "config/presetproblem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class AtomicFileDevice;
class ConfigXmlNode;
class QIODevice;

// The preset files of one preset folder: a preset NAME is the file NAME.XML
// there, its name in any case (a stick's files come from other systems):
// of two files whose names differ only in case the preset is NAME.XML when
// it is one of them, else the first in character-code order. The store
// reads a preset file whole and checks that the unit can load it before
// anything of the shown preset goes, writes a preset file whole or not at
// all, lists the folder's presets, names a new one, and takes a file from
// elsewhere (an upload) into the folder. It knows files,
// not groups: loading a preset's groups is the preset manager's
// (ConfigManager), which asks the store for the files. What the running
// unit is comes in with the store (`Unit`); it reads nothing else of it.
class PresetStore
{
public:
    // What a preset must fit.
    struct Unit
    {
        // The orientation of the running screen.
        bool portrait = false;
        // The resolution a preset written for the unit names.
        QString screenResolution;
        // The factory presets the unit reads from their own files, never
        // from a preset folder: a preset folder's file of such a name would
        // never be read.
        QStringList factoryNames;

        // Whether the preset of that name is one of them: its name is a
        // factory preset's in any case of letters, as its file is found.
        // Another name that merely holds a factory preset's is a preset of
        // its own.
        bool isFactoryPreset(const QString &name) const;
    };

    // What became of a preset file from elsewhere.
    enum class Outcome {
        Taken,   // it is in the folder, its tree ready to be loaded
        Refused, // the unit does not take the file (the file is at fault)
        Failed,  // the file could not be kept (the unit is at fault: a full disk)
        Unchanged, // the preset already holds the file, sent under another name
    };
    // Made only by its makers: nothing reads as taken unless it was.
    class Result
    {
    public:
        static Result taken(const QString &name, bool nameShortened, std::unique_ptr<ConfigXmlNode> root);
        // Refused or Failed, by whose fault the problem is.
        static Result of(const PresetProblem &problem);
        // Nothing stored or loaded: the problem (AlreadyHeld) says why.
        static Result unchanged(const PresetProblem &problem);
        Result(Result &&) noexcept;
        Result &operator=(Result &&) noexcept;
        ~Result();

        Outcome outcome() const { return m_outcome; }
        bool isTaken() const { return m_outcome == Outcome::Taken; }
        // Why it was refused, failed or left unchanged; None when taken.
        const PresetProblem &problem() const { return m_problem; }
        // The name it is kept under.
        const QString &name() const { return m_name; }
        // Whether that name is shorter than the file's (maxNameLength).
        bool isNameShortened() const { return m_nameShortened; }
        // The tree it was checked as, for loading; null unless taken.
        ConfigXmlNode *root() const { return m_root.get(); }

    private:
        Result(Outcome outcome, const PresetProblem &problem);

        Outcome m_outcome;
        PresetProblem m_problem;
        QString m_name;
        bool m_nameShortened = false;
        std::unique_ptr<ConfigXmlNode> m_root;
    };

    // A preset is a few tens of kilobytes; the largest the unit can hold
    // stays far below this.
    static constexpr qint64 maxFileBytes = 2 << 20;
    // The longest preset name the unit keeps, in characters: the preset
    // editor's name field takes no more.
    static constexpr int maxNameLength = 15;

    // The folder is a system path ending in "/".
    PresetStore(const QString &folder, const Unit &unit);

    const QString &folder() const { return m_folder; }
    // The file of the name in the folder, as a system path.
    QString file(const QString &name) const { return fileIn(m_folder, name); }
    // The names of the folder's preset files, sorted, each once: in a folder
    // of one screen orientation (kv5h/, kv5v/), those that are not for the
    // other. A file whose name is no text (getUndecodableEntries) is
    // listed under its name read as Latin-1, unless a file that opens under
    // that name stands for it: isUndecodableName tells.
    QStringList names() const;
    // Whether the folder (a system path ending in "/") lists the name only
    // for a file whose name is no text: no path opens that file, and the
    // file of the name (fileIn) is none of the folder's.
    static bool isUndecodableName(const QString &folder, const QString &name);

    // The file of the name in that folder (a system path ending in "/"), as
    // a system path: the folder's file of the name in whatever case it is
    // written, NAME.XML when there is none.
    static QString fileIn(const QString &folder, const QString &name);
    // fileIn where the preset is used (loaded, tested, imported): a file
    // written in another case is renamed to NAME.XML first, and kept under
    // its own name when the folder refuses the rename.
    static QString usedFileIn(const QString &folder, const QString &name);
    // The name's file name, NAME.XML, and the name of a file name: in upper
    // case by the unit's one rule (nameUpperCase: a letter without a
    // Latin-1 capital, such as ß, stays as it is).
    static QString fileName(const QString &name);
    static QString presetName(const QString &fileName);
    // The whole name the unit keeps for a file from elsewhere (an upload, a
    // stick's file): composed first (NFC: a decomposed "E" and acute accent
    // is one "É", as the keyboard types it), as presetName gives it, without
    // blanks at its ends; an upload keeps its first maxNameLength
    // characters of it.
    static QString keptName(const QString &fileName);
    // "P-01", "P-02", ...: the first that `taken` does not hold.
    static QString nextFreeName(const QStringList &taken);
    // Whether the name's file name is one safe path component and the name
    // is not the built-in "DEFAULT".
    static bool isValidName(const QString &name);
    // Why a preset of the unit cannot have this name: a character the
    // settings files that name a preset cannot hold (refusedCharacter, the
    // one named, a control character too), no preset name (isValidName) or
    // a factory preset's name; None when it can. Every way a name comes in
    // from elsewhere is judged by it.
    PresetProblem nameProblem(const QString &name) const;
    // The first character (a Unicode code point) a preset name cannot
    // hold: one beyond Latin-1, or one that cannot be seen
    // (isUnseenCharacter); 0 when there is none.
    static uint refusedCharacter(const QString &name);

    // The preset's text; empty, with the problem, when the device cannot be
    // opened or holds more than maxFileBytes.
    static QByteArray readText(QIODevice *device, PresetProblem *problem);
    // The tree of a preset's text; null, with the problem, unless the text
    // is one whole element tree.
    static ConfigXmlNode *parseText(const QByteArray &text, PresetProblem *problem);
    // Both: null, with the problem, when either fails.
    static ConfigXmlNode *readTree(QIODevice *device, PresetProblem *problem);
    // Why the unit cannot load the preset of this tree (its information
    // block, version, orientation, resolution and input domains, and its
    // groups' number, size and content); None when it can.
    PresetProblem loadProblem(ConfigXmlNode *root) const;

    // A preset file from elsewhere made one of the folder's presets, under
    // the name of `fileName` (its first maxNameLength characters as the name
    // is kept, which replace only a preset that came from that name, see
    // shortenedNameProblem; Latin-1 characters that can be seen only): the
    // file at `source` is read whole and checked once, as loading checks it,
    // and written into the folder. An `upload` (the sent file, still in its
    // temporary file at `source`) becomes the preset's sent name and takes
    // its own name once the preset is in the folder; should either fail,
    // the folder's file and the sent name are put back: the upload is kept
    // in both places or changes nothing. A file from elsewhere than an
    // upload leaves the preset no sent name. Taken with the tree to load,
    // Refused or Failed with the problem, Unchanged when the preset already
    // holds the bytes as sent under another name.
    Result take(const QString &fileName, const QString &source, AtomicFileDevice *upload = nullptr) const;

    // Every other way a preset file of the folder is stored, replaced or
    // removed; each leaves the preset no sent name (SentNameRecord), so that
    // a name sent before replaces nothing that came another way.
    //
    // The text as the name's file, whole or not at all (a failure is said);
    // the folder is made when it is missing. The preset keeps its sent name
    // only when its bytes stay as they were (a save that changed nothing).
    bool write(const QString &name, const QByteArray &text) const;
    // The name's file removed; false when it stays.
    bool remove(const QString &name) const;
    // The file at `source` (a path as given, as take's) copied whole as the
    // name's file (the stick's import and export); false when it could not
    // be.
    bool copyIn(const QString &source, const QString &name) const;
    // Every preset of the folder was replaced at once (the exchange with the
    // USB disk puts the disk's folder in its place): none has a sent name.
    bool forgetSentNames() const;
    // The name's file kept beside it as NAME.XML.BAK; true also when there
    // is no file to keep.
    bool keepBackup(const QString &name) const;
    // A preset file copied whole (between the unit's folders and the
    // stick's; paths as given, mapped by the caller): the destination is
    // replaced only by a complete copy.
    static bool copy(const QString &source, const QString &destination);

private:
    PresetProblem infoProblem(ConfigXmlNode *info) const;
    PresetProblem fileNameProblem(const QString &name) const;
    static PresetProblem characterProblem(const QString &name, uint character);
    PresetProblem keptNameProblem(const QString &name, bool shortened) const;
    PresetProblem shortenedNameProblem(const QString &name, const QString &source,
                                       const AtomicFileDevice *upload) const;
    QString sentName(const QString &name, const QByteArray &text, const QString &uploadFolder) const;
    PresetProblem writeKeeping(const QString &name, const QByteArray &text, AtomicFileDevice *upload) const;
    bool writeFile(const QString &name, const QByteArray &text) const;
    bool setSentName(const QStringList &names, const QString &sentName) const;

    QString m_folder;
    Unit m_unit;
};

#endif
