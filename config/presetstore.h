#ifndef CONFIG_PRESETSTORE_H
#define CONFIG_PRESETSTORE_H

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class ConfigXmlNode;
class QIODevice;

// The preset files of one preset folder: a preset NAME is the file NAME.XML
// there. The store reads a preset file whole and checks that the unit can
// load it before anything of the shown preset goes, writes a preset file
// whole or not at all, lists the folder's presets, names a new one, and
// takes a file from elsewhere (an upload) into the folder. It knows files,
// not groups: loading a preset's groups is the preset manager's
// (ConfigManager), which asks the store for the files.
class PresetStore
{
public:
    // What became of a preset file from elsewhere.
    enum class Outcome {
        Taken,   // checked: the unit takes it; stored: it is in the folder
        Refused, // the unit does not take the file (the file is at fault)
        Failed,  // the file could not be kept (the unit is at fault: a full disk)
    };
    struct Result
    {
        Outcome outcome = Outcome::Taken;
        // Why it was refused or failed, one line; empty when taken.
        QString message;

        bool isTaken() const { return outcome == Outcome::Taken; }
        static Result refused(const QString &message) { return {Outcome::Refused, message}; }
        static Result failed(const QString &message) { return {Outcome::Failed, message}; }
    };

    // A preset is a few tens of kilobytes; the largest the unit can hold
    // stays far below this.
    static constexpr qint64 maxFileBytes = 2 << 20;

    // The folder is a system path ending in "/".
    explicit PresetStore(const QString &folder);

    const QString &folder() const { return m_folder; }
    // The file of the name in the folder, as a system path.
    QString file(const QString &name) const { return m_folder + fileName(name); }
    // The names of the folder's preset files, sorted: in a folder of one
    // screen orientation (kv5h/, kv5v/), those that are not for the other.
    QStringList names() const;

    static QString fileName(const QString &name);
    static QString presetName(const QString &fileName);
    // "P-01", "P-02", ...: the first that `taken` does not hold.
    static QString nextFreeName(const QStringList &taken);

    // The preset's text; empty, with the reason in `message`, when the device
    // cannot be opened or holds more than maxFileBytes.
    static QByteArray readText(QIODevice *device, QString *message);
    // The tree of a preset's text; null, with the reason in `message`, unless
    // the text is one whole element tree.
    static ConfigXmlNode *parseText(const QByteArray &text, QString *message);
    // Both: null, with the reason in `message`, when either fails.
    static ConfigXmlNode *readTree(QIODevice *device, QString *message);
    // Why the unit cannot load the preset of this tree (its information
    // block, version, orientation, resolution and input domains, and its
    // groups' number, size and content); empty when it can.
    static QString loadProblem(ConfigXmlNode *root);
    // A preset file from elsewhere read whole and checked as loading reads
    // it: Taken, with its text and tree, or Refused with the reason.
    static Result check(const QString &path, QByteArray *text, std::unique_ptr<ConfigXmlNode> *root);

    // The text as the name's file, whole or not at all (a failure is said);
    // the folder is made when it is missing.
    bool write(const QString &name, const QByteArray &text) const;
    // The name's file kept beside it as NAME.XML.BAK; true also when there
    // is no file to keep.
    bool keepBackup(const QString &name) const;

    // The reason text of a refusal, in the user's language.
    static QString translatedReason(const char *text);
    // The screen resolution a preset is written for and must name.
    static QString expectedScreenResolution();

private:
    QString m_folder;
};

#endif
