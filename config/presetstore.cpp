#include "config/presetstore.h"

#include "config/globalconfig.h"
#include "config/presetdomains.h"
#include "config/presetgroupfactory.h"
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "hardware/systemutils.h"
#include "platform/atomicfile.h"
#include "utility/directory.h"
#include "utility/regularfile.h"
#include "view/linuxfbdev.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <algorithm>

namespace {

const QString presetEnding = QStringLiteral(".XML");

// What one preset may hold: the screen's and the processors' room, as the
// preset pages let a preset grow.
const int maxAudioGroups = 8;
const int maxNonAudioGroups = 1;
const int maxInstrumentsPerGroup = 16;
const int maxChannelsPerGroup = 8;

QString reason(const char *text)
{
    return PresetStore::translatedReason(text);
}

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

// Why the information block does not fit the unit: the version, the
// orientation of the running screen, the resolution.
QString infoProblem(ConfigXmlNode *info)
{
    if (!info)
        return reason(QT_TRANSLATE_NOOP("IncompatiblePreset", "File corrupted"));
    if (info->getInt(QStringLiteral("ConfigVersion"), 0) != 1)
        return reason(QT_TRANSLATE_NOOP("IncompatiblePreset", "Version conflict"));
    if (isPortraitRotation(info->getInt(QStringLiteral("ScreenRotate"), 0)) != isPortraitRotation(screenRotation))
        return reason(QT_TRANSLATE_NOOP("IncompatiblePreset", "Differing screen rotation"));
    const QString resolution = info->getString(QStringLiteral("ScreenResolution"), QString());
    if (!resolution.isEmpty() && resolution != PresetStore::expectedScreenResolution())
        return reason(QT_TRANSLATE_NOOP("IncompatiblePreset", "Differing screen resolution"));
    return QString();
}

// Why the input domains the preset needs are not the unit's.
QString domainProblem(ConfigXmlNode *domains)
{
    if (!domains)
        return reason(QT_TRANSLATE_NOOP("IncompatiblePreset", "File corrupted"));
    PresetDomains *board = PresetDomains::instance();
    for (ConfigXmlNode *domain : domains->children) {
        if (domain->isText)
            continue;
        if (!board || !board->domainNames().contains(domain->content))
            return reason(QT_TRANSLATE_NOOP("IncompatiblePreset", "Required input domain interface not found: %1"))
                .arg(domain->content);
        if (!board->isDomainCompatible(domain))
            return reason(QT_TRANSLATE_NOOP("IncompatiblePreset", "Required input channel count not found: %1"))
                .arg(domain->content);
    }
    return QString();
}

// Why one group holds more than a group may.
QString groupSizeProblem(ConfigXmlNode *group)
{
    ConfigXmlNode *instruments = group->findChild(QStringLiteral("Instruments"));
    if (instruments && elementCount(instruments) > maxInstrumentsPerGroup)
        return reason(QT_TRANSLATE_NOOP("IncompatiblePreset", "Too many instruments in a group (at most %1)"))
            .arg(maxInstrumentsPerGroup);
    const QString channels = group->getString(QStringLiteral("DomainIndices"), QString());
    if (channels.split(QLatin1Char(','), Qt::SkipEmptyParts).size() > maxChannelsPerGroup)
        return reason(QT_TRANSLATE_NOOP("IncompatiblePreset", "Too many channels in a group (at most %1)"))
            .arg(maxChannelsPerGroup);
    return QString();
}

// Why the groups of a preset exceed what the unit can hold.
QString groupLimitProblem(ConfigXmlNode *root)
{
    int audioGroups = 0;
    int nonAudioGroups = 0;
    for (ConfigXmlNode *group : groupsOf(root)) {
        audioGroups += group->content == QLatin1String("AudioGroup") ? 1 : 0;
        nonAudioGroups += group->content == QLatin1String("NonAudioGroup") ? 1 : 0;
        const QString size = groupSizeProblem(group);
        if (!size.isEmpty())
            return size;
        if (audioGroups > maxAudioGroups)
            return reason(QT_TRANSLATE_NOOP("IncompatiblePreset", "Too many audio groups (at most %1)"))
                .arg(maxAudioGroups);
        if (nonAudioGroups > maxNonAudioGroups)
            return reason(QT_TRANSLATE_NOOP("IncompatiblePreset", "Too many non-audio groups (at most %1)"))
                .arg(maxNonAudioGroups);
    }
    return QString();
}

// Why a group of the preset cannot be read whole (an audio group's channel
// mode or domain that the unit does not have): such a group would come up
// without channels and route nothing.
QString groupContentProblem(ConfigXmlNode *root)
{
    PresetGroupFactory *factory = PresetGroupFactory::instance();
    const QList<ConfigXmlNode *> groups = groupsOf(root);
    for (int i = 0; factory && i < groups.size(); ++i) {
        if (!factory->isLoadable(groups.at(i)))
            return reason(QT_TRANSLATE_NOOP("IncompatiblePreset", "Channel mode or domain of group %1 not found"))
                .arg(i + 1);
    }
    return QString();
}

// The screen orientation a preset is for.
enum class Orientation { Unknown, Landscape, Portrait };

Orientation orientationOf(int rotation)
{
    return isPortraitRotation(rotation) ? Orientation::Portrait : Orientation::Landscape;
}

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

// What a preset file was found to be for, remembered while the file keeps
// its time and size: a list reads each file once, not at every look.
struct KnownOrientation
{
    QDateTime modified;
    qint64 size;
    Orientation orientation;
};

QMutex knownOrientationsMutex;
QHash<QString, KnownOrientation> knownOrientations;

// The orientation of the information block of the preset file (a missing
// ScreenRotate is landscape, as loading takes it); Unknown for a file that
// cannot be read as a preset.
Orientation readOrientation(const QString &path)
{
    QFile file(path);
    QString message;
    std::unique_ptr<ConfigXmlNode> root(PresetStore::readTree(&file, &message));
    ConfigXmlNode *info = root ? root->findChild(QStringLiteral("Info")) : nullptr;
    return info ? orientationOf(info->getInt(QStringLiteral("ScreenRotate"), 0)) : Orientation::Unknown;
}

Orientation fileOrientation(const QString &path)
{
    const QFileInfo status(path);
    QMutexLocker locker(&knownOrientationsMutex);
    const auto known = knownOrientations.constFind(path);
    if (known != knownOrientations.constEnd() && known->modified == status.lastModified()
        && known->size == status.size())
        return known->orientation;
    const Orientation orientation = readOrientation(path);
    knownOrientations.insert(path, {status.lastModified(), status.size(), orientation});
    return orientation;
}

} // namespace

PresetStore::PresetStore(const QString &folder)
    : m_folder(folder)
{
}

// A preset of the other orientation than the folder's would only say
// "Differing screen rotation" there; a file that cannot be read as a preset
// is offered, to say why it does not load.
QStringList PresetStore::names() const
{
    const QString folder = mappedPath(m_folder);
    const Orientation own = folderOrientation(m_folder);
    QStringList names;
    for (const QString &file : getDirectoryEntries(folder, DirectoryFiles)) {
        if (!file.toUpper().endsWith(presetEnding))
            continue;
        const Orientation orientation = own == Orientation::Unknown ? own : fileOrientation(QDir(folder).filePath(file));
        if (orientation == Orientation::Unknown || orientation == own)
            names.append(presetName(file));
    }
    std::sort(names.begin(), names.end());
    return names;
}

QString PresetStore::fileName(const QString &name)
{
    return name.toUpper() + presetEnding;
}

QString PresetStore::presetName(const QString &fileName)
{
    QString name = fileName.toUpper();
    if (name.endsWith(presetEnding))
        name.chop(presetEnding.size());
    return name;
}

QString PresetStore::nextFreeName(const QStringList &taken)
{
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("P-%1").arg(n, 2, 10, QLatin1Char('0'));
        if (!taken.contains(candidate))
            return candidate;
    }
}

QByteArray PresetStore::readText(QIODevice *device, QString *message)
{
    if (!openPreset(device)) {
        *message = reason(QT_TRANSLATE_NOOP("IncompatiblePreset", "File open error"));
        return QByteArray();
    }
    QByteArray bytes = readBounded(device, maxFileBytes);
    if (bytes.size() > maxFileBytes) {
        *message = reason(QT_TRANSLATE_NOOP("IncompatiblePreset", "File too large"));
        return QByteArray();
    }
    return bytes;
}

// A file cut short would otherwise give the groups it still holds, without
// what comes at their end (their channel mode and domain).
ConfigXmlNode *PresetStore::parseText(const QByteArray &text, QString *message)
{
    ConfigXmlNode *root = parseWholeConfigXml(text);
    if (!root)
        *message = reason(QT_TRANSLATE_NOOP("IncompatiblePreset", "File corrupted"));
    return root;
}

ConfigXmlNode *PresetStore::readTree(QIODevice *device, QString *message)
{
    QString why;
    const QByteArray text = readText(device, &why);
    ConfigXmlNode *root = why.isEmpty() ? parseText(text, &why) : nullptr;
    *message = why;
    return root;
}

QString PresetStore::loadProblem(ConfigXmlNode *root)
{
    ConfigXmlNode *info = root->findChild(QStringLiteral("Info"));
    QString problem = infoProblem(info);
    if (problem.isEmpty())
        problem = domainProblem(info->findChild(QStringLiteral("Domains")));
    if (problem.isEmpty())
        problem = groupLimitProblem(root);
    if (problem.isEmpty())
        problem = groupContentProblem(root);
    return problem;
}

PresetStore::Result PresetStore::check(const QString &path, QByteArray *text, std::unique_ptr<ConfigXmlNode> *root)
{
    QFile file(path);
    QString message;
    *text = readText(&file, &message);
    root->reset(message.isEmpty() ? parseText(*text, &message) : nullptr);
    if (*root)
        message = loadProblem(root->get());
    return message.isEmpty() ? Result() : Result::refused(message);
}

bool PresetStore::write(const QString &name, const QByteArray &text) const
{
    QDir().mkpath(mappedPath(m_folder));
    return AtomicFile::writeWhole(QFile::encodeName(mappedPath(file(name))).toStdString(), text.constData(),
                                  size_t(text.size()));
}

bool PresetStore::keepBackup(const QString &name) const
{
    const QString kept = mappedPath(file(name));
    if (!QFile::exists(kept))
        return true;
    return AtomicFile::copy(QFile::encodeName(kept).toStdString(),
                            QFile::encodeName(kept + QStringLiteral(".BAK")).toStdString());
}

QString PresetStore::translatedReason(const char *text)
{
    return QCoreApplication::translate("IncompatiblePreset", text);
}

QString PresetStore::expectedScreenResolution()
{
    return globalConfig.Simulate7inch.value ? QStringLiteral("ScreenResolution7")
                                            : globalConfig.ScreenResolution.getAsString();
}
