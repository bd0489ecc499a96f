#include "config/presetstore.h"

#include "config/presetdomains.h"
#include "config/presetgroupfactory.h"
#include "config/sentnamerecord.h"
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "hardware/systemutils.h"
#include "platform/atomicfile.h"
#include "utility/atomicfiledevice.h"
#include "utility/directory.h"
#include "utility/nametext.h"
#include "utility/regularfile.h"
#include "view/linuxfbdev.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>

#include <algorithm>

namespace {

const QString presetEnding = QStringLiteral(".XML");

// What one preset may hold: the screen's and the processors' room, as the
// preset pages let a preset grow.
const int maxAudioGroups = 8;
const int maxNonAudioGroups = 1;
const int maxInstrumentsPerGroup = 16;
const int maxChannelsPerGroup = 8;

// A file only when it is a regular file, and without waiting in the open.
bool openPreset(QIODevice *device)
{
    if (device->isOpen())
        return true;
    if (auto *file = qobject_cast<QFile *>(device))
        return openRegularFile(*file);
    return device->open(QIODevice::ReadOnly);
}

int elementCount(const ConfigXmlNode *node)
{
    int count = 0;
    for (const ConfigXmlNode *child : node->children)
        count += child->isText ? 0 : 1;
    return count;
}

// The element children of the preset's group list; none without one.
QList<ConfigXmlNode *> groupsOf(ConfigXmlNode *root)
{
    QList<ConfigXmlNode *> groups;
    if (ConfigXmlNode *list = root->findChild(QStringLiteral("InstrumentGroups"))) {
        for (ConfigXmlNode *group : list->children) {
            if (!group->isText)
                groups.append(group);
        }
    }
    return groups;
}

// Why the input domains the preset needs are not the unit's.
PresetProblem domainProblem(ConfigXmlNode *domains)
{
    if (!domains)
        return PresetProblem(PresetProblem::FileCorrupted);
    PresetDomains *board = PresetDomains::instance();
    for (ConfigXmlNode *domain : domains->children) {
        if (domain->isText)
            continue;
        if (!board || !board->domainNames().contains(domain->content))
            return PresetProblem(PresetProblem::MissingDomain, domain->content);
        if (!board->isDomainCompatible(domain))
            return PresetProblem(PresetProblem::MissingChannels, domain->content);
    }
    return PresetProblem();
}

// Why one group holds more than a group may.
PresetProblem groupSizeProblem(ConfigXmlNode *group)
{
    ConfigXmlNode *instruments = group->findChild(QStringLiteral("Instruments"));
    if (instruments && elementCount(instruments) > maxInstrumentsPerGroup)
        return PresetProblem(PresetProblem::TooManyInstruments, maxInstrumentsPerGroup);
    const QString channels = group->getString(QStringLiteral("DomainIndices"), QString());
    if (channels.split(QLatin1Char(','), Qt::SkipEmptyParts).size() > maxChannelsPerGroup)
        return PresetProblem(PresetProblem::TooManyChannels, maxChannelsPerGroup);
    return PresetProblem();
}

// Why the groups of a preset exceed what the unit can hold.
PresetProblem groupLimitProblem(ConfigXmlNode *root)
{
    int audioGroups = 0;
    int nonAudioGroups = 0;
    for (ConfigXmlNode *group : groupsOf(root)) {
        audioGroups += group->content == QLatin1String("AudioGroup") ? 1 : 0;
        nonAudioGroups += group->content == QLatin1String("NonAudioGroup") ? 1 : 0;
        const PresetProblem size = groupSizeProblem(group);
        if (!size.isNone())
            return size;
        if (audioGroups > maxAudioGroups)
            return PresetProblem(PresetProblem::TooManyAudioGroups, maxAudioGroups);
        if (nonAudioGroups > maxNonAudioGroups)
            return PresetProblem(PresetProblem::TooManyNonAudioGroups, maxNonAudioGroups);
    }
    return PresetProblem();
}

// Why a group of the preset cannot be read whole (an audio group's channel
// mode or domain that the unit does not have): such a group would come up
// without channels and route nothing.
PresetProblem groupContentProblem(ConfigXmlNode *root)
{
    PresetGroupFactory *factory = PresetGroupFactory::instance();
    const QList<ConfigXmlNode *> groups = groupsOf(root);
    for (int i = 0; factory && i < groups.size(); ++i) {
        if (!factory->isLoadable(groups.at(i)))
            return PresetProblem(PresetProblem::GroupNotLoadable, i + 1);
    }
    return PresetProblem();
}

// The screen orientation a preset is for.
enum class Orientation { Unknown, Landscape, Portrait };

// The orientation a folder's presets are for, by the layout of the folders:
// those of a portrait screen below "kv5v/", of a landscape one below
// "kv5h/" (internal and on the stick alike).
Orientation folderOrientation(const QString &folder)
{
    if (folder.contains(getConfigDirName(1)))
        return Orientation::Portrait;
    if (folder.contains(getConfigDirName(0)))
        return Orientation::Landscape;
    return Orientation::Unknown;
}

// The orientation of the information block of the preset file (a missing
// ScreenRotate is landscape, as loading takes it); Unknown for a file that
// cannot be read as a preset. Read at every look: a preset is a few kB, and
// a file rewritten within the file system's time granularity, at the same
// size, would otherwise keep the orientation it had.
Orientation fileOrientation(const QString &path)
{
    QFile file(path);
    PresetProblem problem;
    std::unique_ptr<ConfigXmlNode> root(PresetStore::readTree(&file, &problem));
    ConfigXmlNode *info = root ? root->findChild(QStringLiteral("Info")) : nullptr;
    if (!info)
        return Orientation::Unknown;
    return isPortraitRotation(info->getInt(QStringLiteral("ScreenRotate"), 0)) ? Orientation::Portrait
                                                                                : Orientation::Landscape;
}

// A character as a refusal names it: quoted, or by its code where it cannot
// be seen (a soft hyphen would leave the quotes empty).
QString shownCharacter(uint character)
{
    if (isUnseenCharacter(character))
        return characterCode(character);
    return QLatin1Char('"') + QString::fromUcs4(&character, 1) + QLatin1Char('"');
}

// The name kept of a whole name: its first maxNameLength characters,
// without blanks at their end; the whole name when it is no longer.
QString shortName(const QString &fullName)
{
    const QVector<uint> characters = fullName.toUcs4();
    if (characters.size() <= PresetStore::maxNameLength)
        return fullName;
    return QString::fromUcs4(characters.constData(), PresetStore::maxNameLength).trimmed();
}

// The text as read, for putting a file back; empty when there was none.
QByteArray previousText(const QString &path, bool *existed)
{
    QFile file(path);
    *existed = file.exists();
    return *existed && openRegularFile(file) ? readBounded(&file, PresetStore::maxFileBytes) : QByteArray();
}

} // namespace

PresetStore::Result PresetStore::Result::taken(const QString &name, bool nameShortened,
                                               std::unique_ptr<ConfigXmlNode> root)
{
    Result result(Outcome::Taken, PresetProblem());
    result.m_name = name;
    result.m_nameShortened = nameShortened;
    result.m_root = std::move(root);
    return result;
}

PresetStore::Result PresetStore::Result::of(const PresetProblem &problem)
{
    return Result(problem.isUnitFault() ? Outcome::Failed : Outcome::Refused, problem);
}

PresetStore::Result PresetStore::Result::unchanged(const PresetProblem &problem)
{
    return Result(Outcome::Unchanged, problem);
}

PresetStore::Result::Result(Outcome outcome, const PresetProblem &problem)
    : m_outcome(outcome),
      m_problem(problem)
{
}

PresetStore::Result::Result(Result &&) noexcept = default;
PresetStore::Result &PresetStore::Result::operator=(Result &&) noexcept = default;
PresetStore::Result::~Result() = default;

PresetStore::PresetStore(const QString &folder, const Unit &unit)
    : m_folder(folder),
      m_unit(unit)
{
}

// A preset of the other orientation than the folder's would only say
// "Differing screen rotation" there; a file that cannot be read as a preset
// is offered, to say why it does not load.
QStringList PresetStore::names() const
{
    const QString folder = mappedPath(m_folder);
    const Orientation own = folderOrientation(m_folder);
    const QStringList files = getDirectoryEntries(folder, DirectoryFiles);
    QStringList names;
    for (const QString &file : files) {
        // Of files whose names differ only in case, the one the name opens
        // stands for them all: the name is listed once.
        if (!nameUpperCase(file).endsWith(presetEnding) || entryIgnoringCase(files, fileName(presetName(file))) != file)
            continue;
        const Orientation orientation = own == Orientation::Unknown ? own : fileOrientation(QDir(folder).filePath(file));
        if (orientation == Orientation::Unknown || orientation == own)
            names.append(presetName(file));
    }
    // A file whose name is no text (bytes that are no UTF-8, as a system
    // writing Latin-1 names leaves them) is listed under its name read as
    // Latin-1, to say why it is not taken; a file that opens under that
    // name stands for it.
    for (const QString &file : getUndecodableEntries(folder, DirectoryFiles)) {
        const QString name = presetName(file);
        if (nameUpperCase(file).endsWith(presetEnding) && entryIgnoringCase(files, fileName(name)).isEmpty()
            && !names.contains(name))
            names.append(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool PresetStore::isUndecodableName(const QString &folder, const QString &name)
{
    const QString mapped = mappedPath(folder);
    return entryIgnoringCase(getDirectoryEntries(mapped, DirectoryFiles), fileName(name)).isEmpty()
           && !entryIgnoringCase(getUndecodableEntries(mapped, DirectoryFiles), fileName(name)).isEmpty();
}

bool PresetStore::Unit::isFactoryPreset(const QString &name) const
{
    return factoryNames.contains(nameUpperCase(name));
}

QString PresetStore::fileIn(const QString &folder, const QString &name)
{
    return folder + fileNameIgnoringCase(mappedPath(folder), fileName(name));
}

QString PresetStore::usedFileIn(const QString &folder, const QString &name)
{
    return folder + renameIgnoringCase(mappedPath(folder), fileName(name));
}

QString PresetStore::fileName(const QString &name)
{
    return nameUpperCase(name) + presetEnding;
}

QString PresetStore::presetName(const QString &fileName)
{
    QString name = nameUpperCase(fileName);
    if (name.endsWith(presetEnding))
        name.chop(presetEnding.size());
    return name;
}

QString PresetStore::keptName(const QString &fileName)
{
    return presetName(fileName.normalized(QString::NormalizationForm_C)).trimmed();
}

QString PresetStore::nextFreeName(const QStringList &taken)
{
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("P-%1").arg(n, 2, 10, QLatin1Char('0'));
        if (!taken.contains(candidate))
            return candidate;
    }
}

bool PresetStore::isValidName(const QString &name)
{
    return !name.isEmpty() && nameUpperCase(name) != QLatin1String("DEFAULT") && isSafePathComponent(fileName(name));
}

QByteArray PresetStore::readText(QIODevice *device, PresetProblem *problem)
{
    if (!openPreset(device)) {
        *problem = PresetProblem(PresetProblem::FileOpenError);
        return QByteArray();
    }
    QByteArray bytes = readBounded(device, maxFileBytes);
    if (bytes.size() > maxFileBytes) {
        *problem = PresetProblem(PresetProblem::FileTooLarge);
        return QByteArray();
    }
    return bytes;
}

// A file cut short would otherwise give the groups it still holds, without
// what comes at their end (their channel mode and domain).
ConfigXmlNode *PresetStore::parseText(const QByteArray &text, PresetProblem *problem)
{
    ConfigXmlNode *root = parseWholeConfigXml(text);
    if (!root)
        *problem = PresetProblem(PresetProblem::FileCorrupted);
    return root;
}

ConfigXmlNode *PresetStore::readTree(QIODevice *device, PresetProblem *problem)
{
    PresetProblem found;
    const QByteArray text = readText(device, &found);
    ConfigXmlNode *root = found.isNone() ? parseText(text, &found) : nullptr;
    *problem = found;
    return root;
}

PresetProblem PresetStore::loadProblem(ConfigXmlNode *root) const
{
    ConfigXmlNode *info = root->findChild(QStringLiteral("Info"));
    PresetProblem problem = infoProblem(info);
    if (problem.isNone())
        problem = domainProblem(info->findChild(QStringLiteral("Domains")));
    if (problem.isNone())
        problem = groupLimitProblem(root);
    if (problem.isNone())
        problem = groupContentProblem(root);
    return problem;
}

// Why the information block does not fit the unit: the version, the
// orientation of the running screen, the resolution.
PresetProblem PresetStore::infoProblem(ConfigXmlNode *info) const
{
    if (!info)
        return PresetProblem(PresetProblem::FileCorrupted);
    if (info->getInt(QStringLiteral("ConfigVersion"), 0) != 1)
        return PresetProblem(PresetProblem::VersionConflict);
    if (isPortraitRotation(info->getInt(QStringLiteral("ScreenRotate"), 0)) != m_unit.portrait)
        return PresetProblem(PresetProblem::DifferingRotation);
    const QString resolution = info->getString(QStringLiteral("ScreenResolution"), QString());
    if (!resolution.isEmpty() && resolution != m_unit.screenResolution)
        return PresetProblem(PresetProblem::DifferingResolution);
    return PresetProblem();
}

// A name the file from elsewhere cannot have: none of a preset, or a
// factory preset's, which loading would never read from the folder. The
// whole name sent: only what is kept of it must be a name's characters.
// A control character anywhere in it makes it no file name: it is named,
// as any character a name cannot hold is.
PresetProblem PresetStore::fileNameProblem(const QString &name) const
{
    const int control = firstControlCharacter(name);
    if (control >= 0)
        return characterProblem(name, name.at(control).unicode());
    if (!isValidName(name))
        return PresetProblem(PresetProblem::NoPresetName, name);
    if (m_unit.isFactoryPreset(name))
        return PresetProblem(PresetProblem::FactoryPresetName, nameUpperCase(name));
    return PresetProblem();
}

// The character named is the first the name cannot hold, whatever else is
// wrong with it, so that where a refusal is said, the character it names
// is refusedCharacter's.
PresetProblem PresetStore::nameProblem(const QString &name) const
{
    const uint character = refusedCharacter(name);
    if (character != 0)
        return characterProblem(name, character);
    return fileNameProblem(name);
}

PresetProblem PresetStore::characterProblem(const QString &name, uint character)
{
    return PresetProblem(character > 0xFF ? PresetProblem::NameCharacter : PresetProblem::NameUnseenCharacter,
                         {name, shownCharacter(character)});
}

// Why the name to keep cannot be a preset's. A name cut to maxNameLength
// says so, with what the cut gave: the name sent may be sound where its cut
// is not (one that ends in a dot).
PresetProblem PresetStore::keptNameProblem(const QString &name, bool shortened) const
{
    const PresetProblem problem = nameProblem(name);
    if (shortened && problem.kind() == PresetProblem::NoPresetName)
        return PresetProblem(PresetProblem::ShortNameInvalid, {name, QString::number(maxNameLength)});
    return problem;
}

// The settings files that name a preset (the start preset, a key's preset)
// and the screen's font are Latin-1, so any other character would come
// back as another; and a Latin-1 character that cannot be seen (a control
// character, the soft hyphen) would make a name that looks like another.
uint PresetStore::refusedCharacter(const QString &name)
{
    for (const uint character : name.toUcs4()) {
        if (character > 0xFF || !QChar::isPrint(character))
            return character;
    }
    return 0;
}

// Why a file sent under a name longer than a preset name may not replace
// the preset of its first characters. A preset has one sent name: the name
// of the file sent that stored it last, while no other way has stored,
// replaced or removed it since (SentNameRecord) and that file, kept in the
// upload folder ("/home"), holds the preset's bytes. The file replaces the
// preset when the folder holds none, when its own name is the preset's
// sent name, or when it holds the very bytes of the preset, which has no
// sent name (a unit stopped after it stored the preset and before "/home"
// took the upload: the same upload again changes no preset and makes
// "/home" whole). The same bytes under another name than the sent name
// change nothing and give that name no claim (AlreadyHeld); other bytes
// under it are refused (ShortNameTaken). So a preset that came from
// another name, was changed on the unit since, or was deleted and is a new
// one of the same name, is never replaced under a name it does not have.
// A file from elsewhere than an upload has no sent name: it replaces only
// a preset that holds its bytes.
PresetProblem PresetStore::shortenedNameProblem(const QString &name, const QString &source,
                                                const AtomicFileDevice *upload) const
{
    bool exists = false;
    const QByteArray kept = previousText(mappedPath(file(name)), &exists);
    if (!exists)
        return PresetProblem();
    const QFileInfo sent(upload ? upload->fileName() : QString());
    const QString owner = upload ? sentName(name, kept, sent.absolutePath()) : QString();
    if (!owner.isEmpty() && owner == sent.fileName())
        return PresetProblem();
    bool found = false;
    if (previousText(source, &found) == kept && found) {
        if (owner.isEmpty())
            return PresetProblem();
        return PresetProblem(PresetProblem::AlreadyHeld, {name, owner});
    }
    return PresetProblem(PresetProblem::ShortNameTaken, {name, QString::number(maxNameLength)});
}

// The preset's sent name, while its file in the upload folder holds the
// preset's bytes `text`: a preset changed where the record did not learn
// it (a save stopped before it could tell, a stick's preset changed on a
// PC) is not the sent file's any more, and has none.
QString PresetStore::sentName(const QString &name, const QByteArray &text, const QString &uploadFolder) const
{
    const QString sent = SentNameRecord(m_folder).sentName(name);
    bool found = false;
    if (!isSafePathComponent(sent) || previousText(QDir(uploadFolder).filePath(sent), &found) != text || !found)
        return QString();
    return sent;
}

PresetStore::Result PresetStore::take(const QString &fileName, const QString &source, AtomicFileDevice *upload) const
{
    // Counted in characters as the keyboard types them and the screen draws
    // them (composed, never half of a pair of UTF-16 units), and as the name
    // is kept: in upper case by the unit's rule, which leaves a letter
    // without a Latin-1 capital as it was sent.
    const QString fullName = keptName(fileName);
    const QString name = shortName(fullName);
    const bool shortened = name != fullName;
    PresetProblem problem = fileNameProblem(fullName);
    if (problem.isNone())
        problem = keptNameProblem(name, shortened);
    if (problem.isNone() && shortened)
        problem = shortenedNameProblem(name, source, upload);
    if (problem.kind() == PresetProblem::AlreadyHeld)
        return Result::unchanged(problem);
    if (!problem.isNone())
        return Result::of(problem);
    QFile file(source);
    if (!openRegularFile(file))
        return Result::of(PresetProblem(PresetProblem::SentFileUnreadable));
    const QByteArray text = readText(&file, &problem);
    std::unique_ptr<ConfigXmlNode> root(problem.isNone() ? parseText(text, &problem) : nullptr);
    if (root)
        problem = loadProblem(root.get());
    if (problem.isNone())
        problem = writeKeeping(name, text, upload);
    if (!problem.isNone())
        return Result::of(problem);
    return Result::taken(name, shortened, std::move(root));
}

// The preset's file, its sent name, then the upload's file: when a step
// fails, what the steps before it changed goes back.
PresetProblem PresetStore::writeKeeping(const QString &name, const QByteArray &text, AtomicFileDevice *upload) const
{
    const QString path = mappedPath(file(name));
    bool existed = false;
    const QByteArray previous = previousText(path, &existed);
    const QString previousSentName = SentNameRecord(m_folder).sentName(name);
    if (!writeFile(name, text))
        return PresetProblem(PresetProblem::NotStored);
    const bool named = setSentName({name}, upload ? QFileInfo(upload->fileName()).fileName() : QString());
    if (named && (!upload || upload->commit()))
        return PresetProblem();
    if (existed)
        writeFile(name, previous);
    else
        QFile::remove(path);
    if (!named)
        return PresetProblem(PresetProblem::NotStored);
    setSentName({name}, previousSentName);
    return PresetProblem(PresetProblem::FileNotStored);
}

bool PresetStore::write(const QString &name, const QByteArray &text) const
{
    bool existed = false;
    const bool same = previousText(mappedPath(file(name)), &existed) == text && existed;
    if (!writeFile(name, text))
        return false;
    if (!same)
        setSentName({name}, QString());
    return true;
}

bool PresetStore::writeFile(const QString &name, const QByteArray &text) const
{
    QDir().mkpath(mappedPath(m_folder));
    return AtomicFile::writeWhole(QFile::encodeName(mappedPath(file(name))).toStdString(), text.constData(),
                                  size_t(text.size()));
}

bool PresetStore::remove(const QString &name) const
{
    const QString path = mappedPath(file(name));
    if (QFile::exists(path) && !QFile::remove(path))
        return false;
    setSentName({name}, QString());
    return true;
}

bool PresetStore::copyIn(const QString &source, const QString &name) const
{
    if (!copy(source, mappedPath(file(name))))
        return false;
    setSentName({name}, QString());
    return true;
}

bool PresetStore::forgetSentNames() const
{
    return setSentName(SentNameRecord(m_folder).names(), QString());
}

// The one way the record of sent names changes: each change of a preset
// file of the folder tells it here.
bool PresetStore::setSentName(const QStringList &names, const QString &sentName) const
{
    return SentNameRecord(m_folder).set(names, sentName);
}

bool PresetStore::keepBackup(const QString &name) const
{
    const QString kept = mappedPath(file(name));
    if (!QFile::exists(kept))
        return true;
    return copy(kept, kept + QStringLiteral(".BAK"));
}

bool PresetStore::copy(const QString &source, const QString &destination)
{
    return AtomicFile::copy(QFile::encodeName(source).toStdString(), QFile::encodeName(destination).toStdString());
}
