#include "config/configmanager.h"

#include "config/globalconfig.h"
#include "config/globalconfighost.h"
#include "config/presetaction.h"
#include "config/presetdomains.h"
#include "config/presetgroup.h"
#include "config/presetgroupfactory.h"
#include "config/presetinstrument.h"
#include "config/presetprocessorreset.h"
#include "config/presetstore.h"
#include "datamodel/colorpalettes.h"
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "hardware/boardsensors.h"
#include "hardware/bootenvironment.h"
#include "hardware/mainboard.h"
#include "hardware/systemutils.h"
#include "utility/directory.h"
#include "utility/nametext.h"
#include "utility/process.h"
#include "utility/regularfile.h"
#include "view/linuxfbdev.h"
#include "view/rgb565.h"
#include "view/screengeometry.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// Palette entries as 0xRRGGBB.
const uint32_t instrumentColors[] = {
    0x000000, 0x181818, 0x787878, 0xB11848, 0xED1C24, 0xFF7E18, 0xFFC218, 0xFFFFFF,
    0xDCDCDC, 0xB4B4B4, 0x9C5A3C, 0xFFA3B1, 0xE5AA7A, 0xFFF218, 0xA8E61D, 0x22B14C,
    0x00B7EF, 0x4D6DF3, 0x2F3699, 0x6F3198, 0xF5E49C, 0x9DBB61, 0xD3F9BC, 0x99D9EA,
    0x709AD1, 0x546D8E, 0xB5A5D5, 0xFFF9BD, 0xFF1818, 0x18FF18, 0x1818FF, 0x56B6DB,
};

const uint32_t identifierColors[] = {
    0xC00000, 0xECDF5A, 0x00C048, 0xF39400, 0x956939,
    0x00B9E9, 0x415DBC, 0xD91AC8, 0x9104CA, 0x106C00,
};

struct SchemeColor
{
    uint16_t dark;
    uint16_t bright;
};

// RGB565 colour of each role, indexed by the role number.
const SchemeColor schemeColors[] = {
    {0x0000, 0xEF5D}, {0x2945, 0xDEFB}, {0x5AEB, 0x738E}, {0x0004, 0x0004}, {0x2B2F, 0x2B2F},
    {0xD945, 0xD945}, {0xFFFF, 0xFFFF}, {0x07FF, 0x07FF}, {0xFFE0, 0xFFE0}, {0xFFFF, 0xFFFF},
    {0x07E0, 0x964B}, {0xFFE0, 0xC642}, {0xF800, 0xD945}, {0x0000, 0x0000}, {0xFFFF, 0xFFFF},
    {0xFFFF, 0xFFFF}, {0x94B2, 0xFFFF}, {0x94B2, 0x0000}, {0x07E0, 0x964B}, {0xF800, 0xD945},
    {0xFFFF, 0x0000}, {0xC618, 0x18C3}, {0x8410, 0x8410}, {0xF800, 0xF800}, {0xF800, 0xF800},
    {0xFFFF, 0xFFFF}, {0x8410, 0x8410}, {0x4208, 0x4208}, {0x8000, 0x8000}, {0x0000, 0x0000},
    {0x18C3, 0x18C3}, {0x2104, 0xBDF7}, {0x632C, 0x632C}, {0xE1C7, 0xE1C7}, {0x630C, 0x630C},
    {0x630C, 0x39C7}, {0x94B2, 0x94B2}, {0xD430, 0xD430}, {0x4208, 0xC618}, {0xFFE0, 0xFFE0},
    {0x07E0, 0x07E0}, {0x0400, 0x0400}, {0xE649, 0xE649},
};

int deviceColorScheme()
{
    return int(globalConfig.ColorScheme.getValue());
}

ConfigManager::ColorSchemeSource colorSchemeSource = deviceColorScheme;

template <typename T, std::size_t N>
bool inRange(const T (&)[N], int index)
{
    return index >= 0 && std::size_t(index) < N;
}

void warnOutOfRange(const char *operation, int index)
{
    std::printf("warning: %s: index out of range: %i\n", operation, index);
    std::fflush(stdout);
}

const QColor opaqueBlack(0, 0, 0, 255);

class PaletteSizes : public ColorPalettes
{
public:
    int instrumentColorCount() const override { return ConfigManager::getInstrumentColorCount(); }
    int identifierColorCount() const override { return ConfigManager::getIdentifierColorCount(); }
};

} // namespace

int ConfigManager::getInstrumentColorCount()
{
    return int(std::size(instrumentColors));
}

int ConfigManager::getIdentifierColorCount()
{
    return int(std::size(identifierColors));
}

uint16_t ConfigManager::getSM502InstrumentColor(int index)
{
    if (!inRange(instrumentColors, index)) {
        warnOutOfRange("getSM502InstrumentColor", index);
        return 0;
    }
    return Rgb565::fromArgb(instrumentColors[index]).value();
}

uint16_t ConfigManager::getSM502IdentifierColor(int index)
{
    if (!inRange(identifierColors, index)) {
        warnOutOfRange("getSM502IdentifierColor", index);
        return 0;
    }
    return Rgb565::fromArgb(identifierColors[index]).value();
}

QColor ConfigManager::getQtInstrumentColor(int index)
{
    // Out of range this warns and gives 0, which is opaque black.
    return QColor::fromRgba(Rgb565(getSM502InstrumentColor(index)).toArgb());
}

QColor ConfigManager::getQtIdentifierColor(int index)
{
    if (!inRange(identifierColors, index)) {
        warnOutOfRange("getQtIdentifierColor", index);
        return opaqueBlack;
    }
    const uint32_t rgb = identifierColors[index];
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
}

uint16_t ConfigManager::getSM502SchemeColor(int role)
{
    if (!inRange(schemeColors, role))
        return 0;
    switch (colorSchemeSource()) {
    case ColorSchemeDark: return schemeColors[role].dark;
    case ColorSchemeBright: return schemeColors[role].bright;
    default: return 0;
    }
}

QColor ConfigManager::getQColorSchemeColor(int role)
{
    return QColor::fromRgba(Rgb565(getSM502SchemeColor(role)).toArgb());
}

void ConfigManager::setColorSchemeSource(ColorSchemeSource source)
{
    colorSchemeSource = source ? source : deviceColorScheme;
}

const ColorPalettes &ConfigManager::palettes()
{
    static const PaletteSizes sizes;
    return sizes;
}

// ---------------------------------------------------------------------------
// The preset manager

ConfigManager configManager;

bool calibrationPresetLoaded = false;
bool analogSpdifPresetLoaded = false;
bool auxInAesPresetLoaded = false;

QHash<QString, QString> ConfigManager::compatibleMap;

namespace {

const QString defaultPresetName = QStringLiteral("DEFAULT");

// The production presets, offered and read from the working folder on an
// unnumbered device only.
const char *const factoryPresets[] = {"0_ANALOG_TO_SPDIF", "0_AUXIN_TO_AES"};

// The flags of a factory preset's "Info", in the order they are looked at.
struct FactoryFlag
{
    const char *key;
    bool *loaded;
    const char *line;
};

const FactoryFlag factoryFlags[] = {
    {"isCalibrationPreset", &calibrationPresetLoaded, nullptr},
    {"isAnalogSpdifPreset", &analogSpdifPresetLoaded, "Analog to SPDIF preset loaded \n"},
    {"isAuxInAesPreset", &auxInAesPresetLoaded, "AuxIn to AES preset loaded \n"},
};

// The text rectangles of the pictures: the landscape banner and the portrait
// one, whose text is turned.
const QRect landscapeBanner(QPoint(0, 45), QPoint(479, 82));
const QRect portraitBanner(QPoint(369, 0), QPoint(640, 37));

// The exchange with the USB disk: its mount point and the folders it
// replaces, below the disk's "configfs/" and the device's configuration
// folder alike.
const QString usbMountPoint = QStringLiteral("/usbmnt/");
const QString usbConfigFolder = QStringLiteral("/usbmnt/configfs/");
const char *const exchangedFolders[] = {"kv5h/preset/", "kv5v/preset/"};
// Each external program of the exchange gets this long to end.
const int processTimeoutMs = 6000;

struct ExchangeCommand
{
    const char *program;
    const char *arguments;
};

bool runExchangeCommand(const ExchangeCommand &command)
{
    return ConfigManager::runProcess(QLatin1String(command.program), QLatin1String(command.arguments), true);
}

const ExchangeCommand detachDisk = {"/sbin/rmmod", "g_file_storage.ko"};
const ExchangeCommand mountDisk = {"/bin/mount", "-t vfat /dev/loop0 /usbmnt/"};
const ExchangeCommand syncDisk = {"/bin/sync", ""};
const ExchangeCommand unmountDisk = {"/bin/umount", "/usbmnt"};
const ExchangeCommand attachDisk = {"/sbin/insmod",
                                    "/lib/modules/g_file_storage.ko file=/usb/backing_file removable=1 stall=0 ro=0"};

bool isUnnumberedDevice()
{
    // Text that is no number reads as 0.
    return globalConfig.AppSerialNumber.getValue().toInt() < 1000;
}

// The unit's own preset folder of the rotation (-1: of the rotation
// setting), as opposed to a stick's.
QString ownPresetFolder(int rotation)
{
    return QLatin1String(GlobalConfig::settingsFolder) + QLatin1Char('/') + getConfigDirName(rotation)
        + globalConfig.pathComponent(globalConfig.PresetPathEnding) + QLatin1Char('/');
}

// The screen layout grid's cells of the built-in preset's two instruments.
DefaultPresetLayout defaultLayout()
{
    const int columns = gridColumns;
    const int rows = gridRows;
    const int x0 = isPortraitRotation(screenRotation) ? 0 : columns / 4;
    const int width = columns - 2 * x0;
    return {QRect(x0, 0, width, rows - 6), QRect(x0, rows - 6, width, 6)};
}

void syncThroughHost()
{
    if (GlobalConfigHost *host = GlobalConfigHost::instance())
        host->syncFileSystems();
}

void exitForRestart()
{
    if (GlobalConfigHost *host = GlobalConfigHost::instance())
        host->exitApplication();
}

// The picture's pixels into the page being drawn, black outside it.
void copyToDrawBuffer(const QImage &picture)
{
    for (int y = 0; y < framebufferHeight; ++y) {
        uint16_t *row = drawBuffer + y * framebufferWidth;
        for (int x = 0; x < framebufferWidth; ++x) {
            const bool inside = x < picture.width() && y < picture.height();
            row[x] = inside ? Rgb565::fromArgb(picture.pixel(x, y)).value() : 0;
        }
    }
}

void drawBannerText(QImage &picture, bool turnText, const QString &text, const QRect &rectangle)
{
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Arial"), 19, QFont::Normal, false);
    for (; font.pointSize() > 9; font.setPointSize(font.pointSize() - 1)) {
        const QRect bounds = QFontMetrics(font).boundingRect(rectangle, Qt::AlignCenter, text);
        if (bounds.width() <= rectangle.width())
            break;
    }
    painter.setFont(font);
    if (turnText) {
        painter.translate(rectangle.topLeft());
        painter.rotate(90);
        painter.drawText(QRect(QPoint(0, 0), rectangle.size()), Qt::AlignCenter, text);
    } else {
        painter.drawText(rectangle, Qt::AlignCenter, text);
    }
}

// Copies the regular files of `from` with single file names into
// `staging`, synced; their names in `copied`. False at the first that
// cannot be copied. A file whose name is no text (no UTF-8) has no name a
// path could open it by: it is skipped, as a name that is no single file
// name is.
bool stageFiles(const QString &from, const QString &staging, QStringList *copied)
{
    for (const QString &name : getUndecodableEntries(from, DirectoryFiles))
        std::printf("warning: ConfigManager::replaceFolder: \"%s\" (read as Latin-1) skipped: its name is not UTF-8 "
                    "text\n",
                    name.toLocal8Bit().constData());
    for (const QString &name : getDirectoryEntries(from, DirectoryFiles)) {
        if (!isSafePathComponent(name)) {
            std::printf("warning: ConfigManager::replaceFolder: \"%s\" skipped: not a single file name\n",
                        name.toLocal8Bit().constData());
            continue;
        }
        if (!PresetStore::copy(from + QLatin1Char('/') + name, staging + QLatin1Char('/') + name)) {
            std::printf("warning: ConfigManager::replaceFolder: can't copy \"%s\"\n", name.toLocal8Bit().constData());
            std::fflush(stdout);
            return false;
        }
        copied->append(name);
    }
    syncThroughHost();
    return true;
}

// Each staged file renamed over the file of its name in `to`; false when
// one could not be.
bool moveStagedFiles(const QString &staging, const QString &to, const QStringList &names)
{
    bool ok = true;
    for (const QString &name : names) {
        if (::rename(QFile::encodeName(staging + QLatin1Char('/') + name).constData(),
                     QFile::encodeName(to + QLatin1Char('/') + name).constData())
            != 0) {
            std::printf("warning: ConfigManager::replaceFolder: can't put \"%s\" in place: %s\n",
                        name.toLocal8Bit().constData(), std::strerror(errno));
            std::fflush(stdout);
            ok = false;
        }
    }
    return ok;
}

QString withoutSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

ConfigManager::ConfigManager() : m_configDir(QLatin1String(GlobalConfig::settingsFolder) + QLatin1Char('/'))
{
    m_presetName.init(nullptr, QStringLiteral("PresetName"), QT_TRANSLATE_NOOP("Settings", "Preset Name"), QString());
}

ConfigManager::~ConfigManager()
{
    qDeleteAll(m_instrumentGroups);
}

void ConfigManager::init()
{
    ResetIsCompatibleMap();
}

bool ConfigManager::isValidPresetName(const QString &name)
{
    return PresetStore::isValidName(name);
}

bool ConfigManager::refuseName(const char *operation, const QString &name) const
{
    if (isValidPresetName(name))
        return false;
    std::printf("warning: ConfigManager::%s: \"%s\" is not a valid preset name\n", operation,
                name.toLocal8Bit().constData());
    std::fflush(stdout);
    return true;
}

// ---- Writing and reading presets

void ConfigManager::saveImpl(ConfigXmlNode *root)
{
    ConfigXmlNode *info = root->addChild(QStringLiteral("Info"));
    info->addInt(QStringLiteral("ConfigVersion"), 1);
    info->addInt(QStringLiteral("ScreenRotate"), screenRotation);
    info->addValue(QStringLiteral("ScreenResolution"), currentUnit().screenResolution);
    ConfigXmlNode *domains = info->addChild(QStringLiteral("Domains"));
    PresetDomains *board = PresetDomains::instance();
    if (board) {
        for (const QString &name : board->domainNames())
            board->saveDomain(name, domains->addChild(name));
    }
    ConfigXmlNode *groups = root->addChild(QStringLiteral("InstrumentGroups"));
    for (PresetGroup *group : m_instrumentGroups)
        group->save(groups->addChild(group->typeName()));
    if (board)
        board->saveOutputRouting(root);
}

void ConfigManager::save(QTextStream &stream)
{
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot(QStringLiteral("Config")));
    saveImpl(root.get());
    writeConfigXml(stream, root.get());
}

QByteArray ConfigManager::presetText()
{
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot(QStringLiteral("Config")));
    saveImpl(root.get());
    return configXmlText(root.get());
}

// The file is read and checked whole before anything of the current preset
// goes: a file that cannot be read leaves the groups as they are.
bool ConfigManager::loadFile(QIODevice *device)
{
    PresetProblem problem;
    std::unique_ptr<ConfigXmlNode> root(PresetStore::readTree(device, &problem));
    if (!root) {
        std::printf("ConfigManager::loadFile: preset not loaded: %s\n", problem.text().toLocal8Bit().constData());
        std::fflush(stdout);
        return false;
    }
    return loadImpl(root.get());
}

bool ConfigManager::loadImpl(ConfigXmlNode *root)
{
    const PresetProblem problem = PresetStore(QString(), currentUnit()).loadProblem(root);
    if (!problem.isNone()) {
        std::printf("ConfigManager::loadImpl: incompatible preset, not loaded: %s\n",
                    problem.text().toLocal8Bit().constData());
        std::fflush(stdout);
        // A preset on the screen stays there; with none, the built-in one
        // takes the refused preset's place.
        if (m_loadState == NothingLoaded && m_instrumentGroups.isEmpty()) {
            m_presetName.setValue(QString());
            m_loadedPresetName.clear();
            loadDefaultPreset();
        }
        return false;
    }
    loadChecked(root);
    return true;
}

// The groups of a checked preset take the place of the current ones.
void ConfigManager::loadChecked(ConfigXmlNode *root)
{
    deleteInstrumentGroups();
    calibrationPresetLoaded = false;
    if (ConfigXmlNode *info = root->findChild(QStringLiteral("Info")))
        applyFactoryFlags(info);
    readGroups(root);
    if (PresetDomains *board = PresetDomains::instance())
        board->loadOutputRouting(root);
    globalConfig.load();
    m_loadState = PresetLoaded;
    m_loadedPresetName = m_presetName.getValue();
    m_loadedFactoryText = readsFactoryFile(m_loadedPresetName) ? presetText() : QByteArray();
    linkGlobalKeyboardActions();
    clearUnlinkedGlobalActionNames();
}

void ConfigManager::applyFactoryFlags(ConfigXmlNode *info)
{
    for (const FactoryFlag &flag : factoryFlags) {
        if (info->getInt(QString::fromLatin1(flag.key), 0) == 0)
            continue;
        if (flag.loaded == &calibrationPresetLoaded) {
            setAdcCorrectionValue(0, 0.0f);
            setAdcCorrectionValue(1, 0.0f);
            std::printf("Load calibration preset getAdcCalibration10(0): %f getAdcCalibration10(1): %f\n",
                        double(getAdcCorrectionValue(0)), double(getAdcCorrectionValue(1)));
        } else {
            std::printf("%s", flag.line);
        }
        std::fflush(stdout);
        *flag.loaded = true;
        return;
    }
}

void ConfigManager::readGroups(ConfigXmlNode *root)
{
    m_leftOutOfLoad.clear();
    ConfigXmlNode *groups = root->findChild(QStringLiteral("InstrumentGroups"));
    PresetGroupFactory *factory = PresetGroupFactory::instance();
    if (!groups || !factory)
        return;
    for (ConfigXmlNode *child : groups->children) {
        if (child->isText)
            continue;
        PresetGroup *group = factory->createByType(child->content);
        if (!group) {
            m_leftOutOfLoad << child->content;
            continue;
        }
        group->load(child);
        m_leftOutOfLoad << group->leftOutInstruments();
        m_instrumentGroups.append(group);
    }
    // What is known is used; what is not is said, so that a preset of a
    // unit that has more does not just show less.
    if (!m_leftOutOfLoad.isEmpty()) {
        std::printf("ConfigManager::readGroups: %s loaded without %s, which this unit does not make\n",
                    m_presetName.getValue().toLocal8Bit().constData(),
                    m_leftOutOfLoad.join(QStringLiteral(", ")).toLocal8Bit().constData());
        std::fflush(stdout);
    }
}

void ConfigManager::load(const QString &name)
{
    if (name != defaultPresetName && refuseName("load", name))
        return;
    const QString previous = m_presetName.getValue();
    m_presetName.setValue(name);
    // A preset read from outside the folders is read from there again only
    // under its own name.
    if (name != outsidePresetName())
        m_outsideFile.clear();
    if (name == defaultPresetName) {
        loadDefaultPreset();
        return;
    }
    QFile file(m_outsideFile.isEmpty() ? usedPresetFile(currentPresetFolder(), name) : m_outsideFile);
    if (!file.exists())
        return;
    const bool presetShown = m_loadState != NothingLoaded || !m_instrumentGroups.isEmpty();
    // A refused file leaves the preset on the screen, under its own name.
    if (!loadFile(&file) && presetShown)
        m_presetName.setValue(previous);
}

bool ConfigManager::loadPresetFile(const QString &path)
{
    const QString name = getPresetName(QFileInfo(path).fileName());
    if (refuseName("loadPresetFile", name))
        return false;
    const QString previousName = m_presetName.getValue();
    const QString previousFile = m_outsideFile;
    m_presetName.setValue(name);
    m_outsideFile = path;
    QFile file(path);
    if (loadFile(&file))
        return true;
    // Refused: the preset on the screen stays under its own name (unless
    // the built-in one took the place of nothing).
    if (getPresetName() == name) {
        m_presetName.setValue(previousName);
        m_outsideFile = previousFile;
    }
    return false;
}

PresetStore::Unit ConfigManager::currentUnit()
{
    PresetStore::Unit unit;
    unit.portrait = isPortraitRotation(screenRotation);
    unit.screenResolution = globalConfig.Simulate7inch.value ? QStringLiteral("ScreenResolution7")
                                                             : globalConfig.ScreenResolution.getAsString();
    if ((isStandardMainboard() || isSdiMainboard()) && isUnnumberedDevice()) {
        for (const char *factory : factoryPresets)
            unit.factoryNames.append(QLatin1String(factory));
    }
    return unit;
}

PresetStore ConfigManager::currentStore() const
{
    return PresetStore(currentPresetFolder(), currentUnit());
}

PresetStore::Result ConfigManager::storePresetFile(const QString &path)
{
    return loadTaken(currentStore().take(QFileInfo(path).fileName(), path));
}

// The stored preset becomes the current one and, with UsePowerOffPreset,
// the start preset; a settings file that cannot be written is said.
PresetStore::Result ConfigManager::loadTaken(PresetStore::Result taken)
{
    if (!taken.isTaken())
        return taken;
    const QString name = taken.name();
    syncThroughHost();
    // The preset list tests the new file afresh.
    compatibleMap.remove(currentStore().file(name));
    m_outsideFile.clear();
    m_presetName.setValue(name);
    loadChecked(taken.root());
    if (!globalConfig.UsePowerOffPreset.value)
        return taken;
    globalConfig.StartupPreset.setValue(name);
    if (!globalConfig.save(false))
        return PresetStore::Result::of(PresetProblem(PresetProblem::NotStartPreset, name));
    return taken;
}

void ConfigManager::load()
{
    if (m_presetName.getValue().isEmpty()) {
        const QStringList names = getPresetNames(true, -1);
        const QString startup = globalConfig.getStartupPreset();
        m_presetName.setValue(names.contains(startup) ? startup : names.first());
    }
    load(m_presetName.getValue());
}

bool ConfigManager::isCurrentPresetEditable() const
{
    return getPresetName() != defaultPresetName && m_loadState != NothingLoaded;
}

void ConfigManager::loadDefaultPreset()
{
    PresetDomains *board = PresetDomains::instance();
    if (board && !board->domainNames().isEmpty()) {
        deleteInstrumentGroups();
        PresetGroupFactory *factory = PresetGroupFactory::instance();
        if (PresetGroup *group = factory ? factory->createDefaultGroup(defaultLayout()) : nullptr)
            addInstrumentGroup(group);
    }
    m_loadState = PresetLoaded;
    m_loadedPresetName = defaultPresetName;
    m_presetName.setValue(defaultPresetName);
    m_outsideFile.clear();
    m_leftOutOfLoad.clear();
}

bool ConfigManager::save()
{
    m_factoryChangesKeptAs.clear();
    const QString factory = renameChangedFactoryPreset();
    const QString name = m_presetName.getValue();
    if (!name.isEmpty() && globalConfig.UsePowerOffPreset.value)
        globalConfig.StartupPreset.setValue(name);
    qDebug() << "save aufgerufen ";
    if (!isChanged())
        return false;
    globalConfig.save(true);
    if (!hasFileToWrite(name))
        return false;
    const bool written = writePresetFile(currentStore());
    if (written && !factory.isEmpty())
        m_factoryChangesKeptAs = name;
    return written;
}

// A factory preset's own file is never written over, nor shadowed by a
// preset-folder file that loading would not read: a changed one takes the
// next free name. The factory preset's name when it did, else empty.
QString ConfigManager::renameChangedFactoryPreset()
{
    if (m_loadState == NothingLoaded || !readsFactoryFile(getPresetName()) || !isPresetChanged())
        return QString();
    const QString factory = getPresetName();
    m_presetName.setValue(nextFreePresetName());
    std::printf("ConfigManager::save: %s is a factory preset and stays as shipped: the changes are saved as %s\n",
                factory.toLocal8Bit().constData(), getPresetName().toLocal8Bit().constData());
    std::fflush(stdout);
    return factory;
}

// Whether the preset of the name has a file of the folder to write: the
// built-in preset is never written, nor an unchanged factory preset.
bool ConfigManager::hasFileToWrite(const QString &name) const
{
    if (name.isEmpty() || name == defaultPresetName || m_loadState == NothingLoaded)
        return false;
    return !refuseName("save", name) && !readsFactoryFile(name);
}

// The new file replaces the old one atomically. The loaded preset's file goes
// only on a true rename, once the new file is in place; with AppDebug the
// loaded file's last state is kept beside it with the ending ".BAK".
bool ConfigManager::writePresetFile(const PresetStore &store)
{
    const QString name = m_presetName.getValue();
    // A preset read from a factory or test preset's own file has no file
    // of the folder to replace: the file written becomes the one it is
    // loaded from.
    const bool readFromOutside =
        m_loadState == PresetLoaded && (!m_outsideFile.isEmpty() || readsFactoryFile(m_loadedPresetName));
    const bool hasLoadedFile =
        m_loadState == PresetLoaded && isValidPresetName(m_loadedPresetName) && !readFromOutside;
    // The writer refuses a tree it could not read back: nothing is written.
    const QByteArray text = presetText();
    if (text.isEmpty() || (hasLoadedFile && globalConfig.AppDebug.value && !keepBackup(store)))
        return false;
    if (!store.write(name, text))
        return false;
    if (hasLoadedFile && store.file(m_loadedPresetName) != store.file(name))
        store.remove(m_loadedPresetName);
    syncThroughHost();
    m_loadState = PresetLoaded;
    if (readFromOutside) {
        m_loadedPresetName = name;
        m_outsideFile.clear();
    }
    return true;
}

// The loaded file's last state is what the backup is for: when it cannot be
// kept, the file is not written over.
bool ConfigManager::keepBackup(const PresetStore &store) const
{
    if (store.keepBackup(m_loadedPresetName))
        return true;
    std::printf("warning: ConfigManager::save: the preset is not saved, since its backup could not be kept\n");
    std::fflush(stdout);
    return false;
}

void ConfigManager::save(const QString &name)
{
    if (refuseName("save", name))
        return;
    m_presetName.setValue(name);
    save();
}

bool ConfigManager::isChanged()
{
    return globalConfig.isChanged() || isPresetChanged();
}

// Compared with the file that loading the preset reads: a test preset's own
// file, else the preset folder's. A factory preset is compared with its text
// as loaded: its shipped file leaves the screen resolution open, which the
// writer fills in, so that the file itself would always differ.
bool ConfigManager::isPresetChanged()
{
    const QString name = m_presetName.getValue();
    if (name.isEmpty() || name != m_loadedPresetName || !isValidPresetName(name))
        return true;
    if (readsFactoryFile(name))
        return presetText() != m_loadedFactoryText;
    QFile file(name == outsidePresetName() ? m_outsideFile : storedPresetFile(name));
    if (!openRegularFile(file))
        return true;
    return readBounded(&file, PresetStore::maxFileBytes) != presetText();
}

// The preset folder's file of the name, or the factory preset's own.
QString ConfigManager::storedPresetFile(const QString &name) const
{
    return mappedPath(presetFileIn(currentPresetFolder(), name));
}

// The same where the preset is used (loaded, tested for its orientation):
// the folder's file written in another case takes the name NAME.XML first.
QString ConfigManager::usedPresetFile(const QString &folder, const QString &name)
{
    QFile file(mappedPath(PresetStore::usedFileIn(folder, name)));
    redirectFactoryPreset(file);
    return file.fileName();
}

bool ConfigManager::readsFactoryFile(const QString &name) const
{
    return currentUnit().isFactoryPreset(name);
}

QString ConfigManager::outsidePresetName() const
{
    return m_outsideFile.isEmpty() ? QString() : getPresetName(QFileInfo(m_outsideFile).fileName());
}

void ConfigManager::onCancel()
{
    if (!m_loadedPresetName.isEmpty()) {
        load(m_loadedPresetName);
    } else if (!m_cancelPresetName.isEmpty()) {
        load(m_cancelPresetName);
    } else {
        deleteInstrumentGroups();
        m_loadState = NothingLoaded;
    }
}

// ---- Folders and lists

QString ConfigManager::getInternalPresetPath(int rotation) const
{
    return ownPresetFolder(rotation);
}

QString ConfigManager::getExternalPresetPath()
{
    return externalPresetPath(-1);
}

// The stick's preset folder of the rotation; -1: of the rotation setting.
QString ConfigManager::externalPresetPath(int rotation)
{
    const QString orientation = rotation < 0 ? getUsbPresetPath() : getUsbDataPath() + getConfigDirName(rotation);
    return orientation + globalConfig.pathComponent(globalConfig.PresetPathEnding) + QLatin1Char('/');
}

QString ConfigManager::getPresetPath(int rotation) const
{
    return globalConfig.isInternalPreset() ? getInternalPresetPath(rotation) : getExternalPresetPath();
}

// The rotation setting may already name the other orientation (the System
// menu changes it; the screen turns at the restart that follows): the
// preset shown, and every preset written for it, is the running screen's.
QString ConfigManager::currentPresetFolder() const
{
    return globalConfig.isInternalPreset() ? getInternalPresetPath(screenRotation) : externalPresetPath(screenRotation);
}

QString ConfigManager::getPresetPathWithoutEnding() const
{
    return globalConfig.isInternalPreset() ? m_configDir + getConfigDirName(-1) : getUsbPresetPath();
}

QString ConfigManager::getPresetFilename(const QString &name)
{
    return PresetStore::fileName(name);
}

QString ConfigManager::getPresetName(const QString &fileName)
{
    return PresetStore::presetName(fileName);
}

// The folder's presets, and in the unit's own portrait folder the factory
// preset of its mainboard on an unnumbered unit, which is read from its own
// file. A stick's folder lists only the files it holds: the unit's factory
// preset is none of them.
QStringList ConfigManager::getPresetNames(const QString &folder)
{
    const PresetStore::Unit unit = currentUnit();
    QStringList names = PresetStore(folder, unit).names();
    const QLatin1String factory(isStandardMainboard() ? factoryPresets[0] : factoryPresets[1]);
    const int upright = 1;
    if (folder == ownPresetFolder(upright) && unit.isFactoryPreset(factory) && !names.contains(factory))
        names.append(factory);
    std::sort(names.begin(), names.end());
    return names;
}

QStringList ConfigManager::getExternalPresetNames()
{
    return getPresetNames(getExternalPresetPath());
}

QStringList ConfigManager::getInternalPresetNames(int rotation) const
{
    return getPresetNames(getInternalPresetPath(rotation));
}

QStringList ConfigManager::getPresetNames(bool withDefault, int rotation) const
{
    QStringList names = getPresetNames(getPresetPath(rotation));
    if (withDefault && names.isEmpty())
        names.append(defaultPresetName);
    return names;
}

QString ConfigManager::getPresetFile(const QString &name) const
{
    return presetFileIn(getPresetPath(-1), name);
}

QString ConfigManager::presetFileIn(const QString &folder, const QString &name)
{
    QFile file(PresetStore::fileIn(folder, name));
    redirectFactoryPreset(file);
    return file.fileName();
}

// Only the factory preset's own file name, in any case as files are found,
// leads to the factory file: another preset's name may hold it.
void ConfigManager::redirectFactoryPreset(QFile &file)
{
    const QString fileName = QFileInfo(file.fileName()).fileName();
    const QString name = getPresetName(fileName);
    if (getPresetFilename(name) == nameUpperCase(fileName) && currentUnit().isFactoryPreset(name))
        file.setFileName(getPresetFilename(name));
}

QString ConfigManager::nextFreePresetName() const
{
    return PresetStore::nextFreeName(getPresetNames(currentPresetFolder()));
}

void ConfigManager::createNewPresetName()
{
    m_presetName.setValue(nextFreePresetName());
    if (m_loadState == PresetLoaded)
        m_cancelPresetName = m_loadedPresetName;
    else
        m_cancelPresetName.clear();
    m_loadState = NewPreset;
    m_loadedPresetName.clear();
}

void ConfigManager::deletePreset(const QString &name)
{
    // The built-in preset has no file; deleting it only reloads.
    if (name != defaultPresetName) {
        if (refuseName("deletePreset", name))
            return;
        PresetStore(getPresetPath(-1), currentUnit()).remove(name);
    }
    if (name == m_loadedPresetName)
        load(getPresetNames(true, -1).first());
}

// ---- Compatibility

QString ConfigManager::isCompatible(const QString &path)
{
    QString message;
    if (getCompatibleMapPresetMessage(path, message))
        return message;
    qDebug() << "isCompatible full scan";
    if (path.contains(defaultPresetName)) {
        message = PresetProblem(PresetProblem::DefaultFileName).translatedText();
    } else {
        // A file written in another case takes the name asked for first.
        const QString fileName = QFileInfo(path).fileName();
        const QString folder = path.chopped(fileName.size());
        QFile file(mappedPath(folder + renameIgnoringCase(mappedPath(folder), fileName)));
        PresetProblem problem;
        std::unique_ptr<ConfigXmlNode> root(PresetStore::readTree(&file, &problem));
        message = root ? isCompatibleImpl(root.get()) : problem.translatedText();
    }
    setCompatibleMapPreset(path, message);
    return message;
}

QString ConfigManager::isCompatibleImpl(ConfigXmlNode *root)
{
    return PresetStore(QString(), currentUnit()).loadProblem(root).translatedText();
}

bool ConfigManager::getCompatibleMapPresetMessage(const QString &path, QString &message)
{
    const auto found = compatibleMap.constFind(path);
    if (found != compatibleMap.constEnd()) {
        message = found.value();
        return true;
    }
    message.clear();
    compatibleMap.insert(path, QString());
    return false;
}

void ConfigManager::setCompatibleMapPreset(const QString &path, const QString &message)
{
    compatibleMap.insert(path, message);
    if (!message.isEmpty())
        qDebug() << "setCompatibleMapPreset : " << path << message;
}

void ConfigManager::ResetIsCompatibleMap()
{
    compatibleMap.clear();
}

bool ConfigManager::isRotationCompatible(ConfigXmlNode *root)
{
    ConfigXmlNode *info = root->findChild(QStringLiteral("Info"));
    if (!info)
        return false;
    if (isPortraitRotation(info->getInt(QStringLiteral("ScreenRotate"), 0)) == isPortraitRotation(screenRotation))
        return true;
    qDebug() << "different screen rotation.";
    return false;
}

bool ConfigManager::testFileForRotationCompatibility(QIODevice *file)
{
    PresetProblem problem;
    std::unique_ptr<ConfigXmlNode> root(PresetStore::readTree(file, &problem));
    return root && isRotationCompatible(root.get());
}

bool ConfigManager::testPresetForRotationCompatibility(const QString &name)
{
    if (refuseName("testPresetForRotationCompatibility", name))
        return false;
    m_presetName.setValue(name);
    QFile file(usedPresetFile(getPresetPath(m_previewRotation), name));
    return file.exists() && testFileForRotationCompatibility(&file);
}

// ---- Browsing and the rotation switch

void ConfigManager::loadImage(const QString &file, bool upright, bool turnText, bool drawText, const QString &text,
                              const QRect &rectangle)
{
    const QString path = mappedPath(file);
    if (!QFile::exists(path))
        return;
    QImage picture(path);
    if (drawText && !picture.isNull()) {
        picture = picture.convertToFormat(QImage::Format_RGB32);
        drawBannerText(picture, turnText, text, rectangle);
    }
    if (!upright && !picture.isNull())
        picture = picture.mirrored(true, true);
    if (!drawBuffer)
        return;
    for (int page = 0; page < 3; ++page) {
        copyToDrawBuffer(picture);
        flipScreenBuffers();
    }
}

QString ConfigManager::getImageFolder(int rotation)
{
    return isLandscapeRotation(rotation) ? QStringLiteral("../images/horizontal/")
                                         : QStringLiteral("../images/vertical/");
}

void ConfigManager::loadPresetImage(const QString &name, int rotation)
{
    const QString folder = getPresetPath(rotation);
    const QString picture = name + QStringLiteral(".png");
    if (!isSafePathComponent(picture))
        return;
    const QString preview = folder + renameIgnoringCase(mappedPath(folder), picture);
    if (QFile::exists(mappedPath(preview))) {
        loadImage(preview, isPortraitRotation(rotation), false, false, QString(), landscapeBanner);
        return;
    }
    const QString placeholder = getImageFolder(rotation) + QStringLiteral("nopreview.png");
    const QString shownName = m_presetName.getValue();
    if (isLandscapeRotation(rotation))
        loadImage(placeholder, false, false, true, shownName, landscapeBanner);
    else
        loadImage(placeholder, true, true, true, shownName, portraitBanner);
}

// One browse step through the folder of rotation 0 or 1, from the start
// preset: -1 to the previous preset, +1 to the next, both wrapping.
void ConfigManager::browse(int rotation, int step)
{
    const QStringList names = getPresetNames(getPresetPath(rotation));
    if (names.isEmpty())
        return;
    const QString startup = globalConfig.StartupPreset.getValue();
    int index = -1;
    for (int i = 0; i < names.size() && index < 0; ++i) {
        if (names.at(i).compare(startup, Qt::CaseInsensitive) == 0)
            index = i;
    }
    const int count = names.size();
    const QString name = names.at(index < 0 ? 0 : (index + step + count) % count);
    m_presetName.setValue(name);
    globalConfig.StartupPreset.setValue(name);
    m_previewRotation = rotation;
    loadPresetImage(name, rotation);
}

void ConfigManager::loadPreviousHorizontalPreset()
{
    browse(0, -1);
}

void ConfigManager::loadNextHorizontalPreset()
{
    browse(0, 1);
}

void ConfigManager::loadPreviousVertikalPreset()
{
    browse(1, -1);
}

void ConfigManager::loadNextVertikalPreset()
{
    browse(1, 1);
}

void ConfigManager::loadPresetOrSwitchRotation()
{
    const QString name = m_presetName.getValue();
    qDebug() << "loading preset : " << name;
    const bool upright = isPortraitRotation(m_previewRotation) && (screenRotation == 1 || screenRotation == 2);
    loadImage(getImageFolder(m_previewRotation) + QStringLiteral("pleasewait.png"), upright, false, false, QString(),
              landscapeBanner);
    if (testPresetForRotationCompatibility(name)) {
        globalConfig.save(true);
        load(name);
        return;
    }
    GlobalConfigHost *host = GlobalConfigHost::instance();
    if (!host)
        return;
    BootEnvironment &environment = host->bootEnvironment();
    if (environment.init() != 0)
        return;
    const bool portrait = isPortraitRotation(screenRotation);
    environment.set("rotation", portrait ? "0" : "1");
    globalConfig.rotation.setValue(!portrait);
    if (!environment.saveBoth())
        std::printf("warning: ConfigManager::loadPresetOrSwitchRotation: the boot environment was not saved\n");
    globalConfig.save(true);
    // The changed rotation restarts the program in the save above.
    exitForRestart();
}

// ---- The exchange with the USB disk

bool ConfigManager::copyNewPresetsFromUSB()
{
    qDebug() << "copyNewPresetsFromUSB";
    const QString picture = getImageFolder(screenRotation) + QStringLiteral("pleasewait.png");
    std::printf("g_screen_rotate : %d \n", screenRotation);
    std::fflush(stdout);
    qDebug() << "lade " << picture;
    const bool turned = screenRotation == 1;
    loadImage(picture, turned, turned, true, QCoreApplication::translate("ConfigManager", "Loading ..."),
              isLandscapeRotation(screenRotation) ? landscapeBanner : portraitBanner);

    // The disk is taken from the PC and mounted here; the copies run only
    // when both succeeded, and the disk goes back only once unmounted.
    bool ok = runExchangeCommand(detachDisk) && runExchangeCommand(mountDisk);
    if (ok) {
        ok = takeOverDisk();
        ok = runExchangeCommand(syncDisk) && ok;
        ok = runExchangeCommand(unmountDisk) && runExchangeCommand(attachDisk) && ok;
    }
    if (!ok) {
        std::printf("warning: ConfigManager::copyNewPresetsFromUSB: the exchange with the USB disk failed\n");
        std::fflush(stdout);
    }
    exitForRestart();
    return ok;
}

// The mounted disk's preset folders and device settings replace the
// device's, the resulting settings go back to the disk, and the disk's logo
// is taken when the device has none. Always the device's configuration
// folder, whatever PresetPathEnding says.
bool ConfigManager::takeOverDisk()
{
    bool ok = true;
    for (const char *folder : exchangedFolders) {
        const QString disk = usbConfigFolder + QLatin1String(folder);
        const QString device = m_configDir + QLatin1String(folder);
        // The disk's presets are new ones, sent by no name, whatever they
        // hold; a folder missing on the disk keeps the device's as it is.
        const bool replaced = dirExists(mappedPath(disk));
        if (!replaceFolder(disk, device))
            ok = false;
        if (replaced)
            PresetStore(device, currentUnit()).forgetSentNames();
    }
    const QString deviceSettings = globalConfig.getConfigFilePath();
    const QString diskSettings = usbConfigFolder + QStringLiteral("global.xml");
    ok = copyFileIfExists(diskSettings, deviceSettings, true) && ok;
    globalConfig.load();
    globalConfig.save(false);
    ok = copyFileIfExists(deviceSettings, diskSettings, true) && ok;
    const QString logo = QStringLiteral("logo.png");
    return copyFileIfExists(usbConfigFolder + logo, m_configDir + logo, false) && ok;
}

bool ConfigManager::runProcess(const QString &program, const QString &arguments, bool errorOutputFails)
{
    ProcessArguments vector;
    if (!arguments.isEmpty()) {
        for (const QString &argument : arguments.split(QLatin1Char(' ')))
            vector.append(QFile::encodeName(argument));
    }
    Process process(QFile::encodeName(program), vector);
    QByteArray out;
    QByteArray errors;
    if (!process.isStarted() || !process.finish(processTimeoutMs, &out, &errors)) {
        qDebug() << "process : " << program << " call not successfull";
        return false;
    }
    if (errorOutputFails && !errors.isEmpty()) {
        qDebug() << "Error message from system : " << QString::fromLocal8Bit(errors);
        return false;
    }
    if (!out.isEmpty()) {
        qDebug() << "Error message from system : " << QString::fromLocal8Bit(out);
        return false;
    }
    // A program that could not run or failed says so in its status.
    const int status = process.wait();
    if (status != 0) {
        qDebug() << "process : " << program << " exit status " << status;
        return false;
    }
    return true;
}

// The new files are copied into a hidden staging folder beside the
// destination first; only when every copy succeeded do they move into the
// destination (each rename replacing a file of the same name whole), and then
// the destination's other regular files go. Sub-folders stay as they are.
bool ConfigManager::replaceFolder(const QString &source, const QString &destination)
{
    const QString from = mappedPath(withoutSlash(source));
    const QString to = mappedPath(withoutSlash(destination));
    if (!dirExists(from)) {
        qDebug() << source << " not found ";
        return true;
    }
    const QFileInfo target(to);
    const QString staging = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".new");
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging) || !QDir().mkpath(to))
        return false;
    QStringList copied;
    const bool ok = stageFiles(from, staging, &copied) && moveStagedFiles(staging, to, copied);
    if (ok) {
        for (const QString &name : getDirectoryEntries(to, DirectoryFiles)) {
            if (!copied.contains(name))
                QFile::remove(to + QLatin1Char('/') + name);
        }
    }
    QDir(staging).removeRecursively();
    return ok;
}

bool ConfigManager::copyFileIfExists(const QString &source, const QString &destination, bool replace)
{
    const QString from = mappedPath(source);
    const QString to = mappedPath(destination);
    if (!QFile::exists(from)) {
        qDebug() << source << " not found ";
        return true;
    }
    if (!replace && QFile::exists(to))
        return true;
    if (PresetStore::copy(from, to))
        return true;
    std::printf("warning: ConfigManager::copyFileIfExists: can't copy \"%s\" to \"%s\"\n",
                source.toLocal8Bit().constData(), destination.toLocal8Bit().constData());
    std::fflush(stdout);
    return false;
}

// ---- The group list and the global-key links

void ConfigManager::addInstrumentGroup(PresetGroup *group)
{
    int index = 0;
    for (int candidate = getIdentifierColorCount() - 1; candidate >= 0; --candidate) {
        bool taken = false;
        for (const PresetGroup *other : m_instrumentGroups)
            taken = taken || other->identifierColorIndex() == candidate;
        if (!taken)
            index = candidate;
    }
    group->setIdentifierColorIndex(index);
    m_instrumentGroups.append(group);
}

void ConfigManager::deleteInstrumentGroup(PresetGroup *group)
{
    const int index = m_instrumentGroups.indexOf(group);
    if (index < 0)
        return;
    m_instrumentGroups.removeAt(index);
    delete group;
}

void ConfigManager::deleteInstrumentGroups()
{
    if (PresetProcessorReset *processors = PresetProcessorReset::instance())
        processors->startConfig();
    const QList<PresetGroup *> groups = m_instrumentGroups;
    m_instrumentGroups.clear();
    qDeleteAll(groups);
}

void ConfigManager::duplicateInstrumentGroup(PresetGroup *group)
{
    PresetGroup *probe = group->copy();
    if (!probe)
        return;
    probe->removeAllInstruments();
    m_instrumentGroups.append(probe);
    const QStringList possible = probe->possibleInstrumentClassNames();
    deleteInstrumentGroup(probe);
    PresetGroup *duplicate = group->copy();
    if (!duplicate)
        return;
    for (PresetInstrument *instrument : duplicate->instruments()) {
        instrument->setVisible(false);
        if (!possible.contains(instrument->className())) {
            delete duplicate;
            return;
        }
    }
    addInstrumentGroup(duplicate);
}

PresetInstrument *ConfigManager::findInstrument(int kind) const
{
    for (PresetGroup *group : m_instrumentGroups) {
        for (PresetInstrument *instrument : group->instruments()) {
            if (instrument->kind() == kind)
                return instrument;
        }
    }
    return nullptr;
}

PresetInstrument *ConfigManager::findMonitoringInstrument() const
{
    return findInstrument(PresetInstrument::MonitoringInstrument);
}

PresetInstrument *ConfigManager::findTimecodeReaderInstrument() const
{
    return findInstrument(PresetInstrument::TimecodeReaderInstrument);
}

bool ConfigManager::isDualVectorscope() const
{
    int count = 0;
    for (PresetGroup *group : m_instrumentGroups) {
        for (PresetInstrument *instrument : group->instruments())
            count += instrument->kind() == PresetInstrument::VectorscopeInstrument ? 1 : 0;
    }
    return count == 2;
}

// The actions of the keyboard instruments or of all other instruments, in
// walking order: groups, their instruments, each instrument's actions.
QList<std::shared_ptr<PresetAction>> ConfigManager::actionsOf(ActionOwners owners) const
{
    QList<std::shared_ptr<PresetAction>> actions;
    for (PresetGroup *group : m_instrumentGroups) {
        for (PresetInstrument *instrument : group->instruments()) {
            const bool keyboard = instrument->kind() == PresetInstrument::GlobalKeyboardInstrument;
            if (keyboard == (owners == KeyboardActions))
                actions += instrument->allActions();
        }
    }
    return actions;
}

// The keys of remote input 0 to 4 are those whose RemotePin is that input
// plus one (RemotePin2 to RemotePin6); RemotePinOff reaches none.
void ConfigManager::triggerRemotePin(int input, void (PresetAction::*trigger)())
{
    if (input < 0 || input > 4)
        return;
    for (const std::shared_ptr<PresetAction> &action : actionsOf(KeyboardActions)) {
        if (action->remotePin() == input + 1)
            (action.get()->*trigger)();
    }
}

void ConfigManager::pressRemotePin(int input)
{
    triggerRemotePin(input, &PresetAction::press);
}

void ConfigManager::releaseRemotePin(int input)
{
    triggerRemotePin(input, &PresetAction::release);
}

QStringList ConfigManager::getInstrumentGlobalActionLabels() const
{
    QStringList labels;
    for (const std::shared_ptr<PresetAction> &action : actionsOf(KeyboardActions)) {
        if (action->keyFunction() == PresetAction::KeyFunctionInstrumentValue)
            labels.append(action->buttonText());
    }
    return labels;
}

bool ConfigManager::hasLinkedInstrumentAction(const QString &name) const
{
    for (const std::shared_ptr<PresetAction> &action : actionsOf(OtherActions)) {
        if (action->globalActionName() == name)
            return true;
    }
    return false;
}

QList<std::shared_ptr<PresetAction>> ConfigManager::getLinkedInstrumentActions(const QString &name) const
{
    QList<std::shared_ptr<PresetAction>> linked;
    for (const std::shared_ptr<PresetAction> &action : actionsOf(OtherActions)) {
        if (action->globalActionName() == name)
            linked.append(action);
    }
    return linked;
}

bool ConfigManager::hasGlobalKeyboardAction(const QString &name) const
{
    for (const std::shared_ptr<PresetAction> &action : actionsOf(KeyboardActions)) {
        if (action->name() == name)
            return true;
    }
    return false;
}

void ConfigManager::linkGlobalKeyboardActions()
{
    for (const std::shared_ptr<PresetAction> &action : actionsOf(KeyboardActions)) {
        if (hasLinkedInstrumentAction(action->name()))
            action->setKeyFunction(PresetAction::KeyFunctionInstrumentValue);
    }
}

void ConfigManager::clearUnlinkedGlobalActionNames()
{
    for (const std::shared_ptr<PresetAction> &action : actionsOf(OtherActions)) {
        if (!hasGlobalKeyboardAction(action->globalActionName()))
            action->setGlobalActionName(QString());
    }
}
