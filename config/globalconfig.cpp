/*
 * Keeps the device's global settings as typed attributes, registered in order by init(), loaded
 * from the boot environment and a settings XML file, and written back by save(). load() first
 * reads the OEM name mapping and copies the running firmware version into the boot environment. It
 * then takes each boot-environment value and the settings file, and forces a few values
 * afterwards. save() compares the current values with the boot environment and the stored file to
 * decide on a restart or reboot, writes the file atomically, then the boot environment. Export and
 * import move only the X- and I-flagged settings through a separate file, checking each imported
 * value and putting changes back when saving fails. Every hardware and platform service comes
 * through the installed GlobalConfigHost, and host() ends the program when none is installed.
 */
#include "config/globalconfig.h"

#include "config/globalconfighost.h"
#include "config/languagelist.h"
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "hardware/bootenvironment.h"
#include "hardware/mainboard.h"
#include "platform/atomicfile.h"
#include "utility/directory.h"
#include "utility/regularfile.h"
#include "utility/validip.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

// The one global instance; getTruepeakOverLevel and copyBootEnvironmentAttributes read this
// object, not the one they are called on.
GlobalConfig globalConfig;

namespace {

// Relative path, resolved through mappedPath() in load(); each line of the file is read as
// "model=name" by readOemNames().
const char *const oemMappingPath = "../oem/mapping.txt";

// The root element of the settings file and of the system preset.
const char *const settingsRoot = "GlobalConfig";

// The device settings and the OEM names are a few kilobytes; a file far
// larger is not theirs.
const qint64 maxSettingsFileBytes = 1 << 20;

// The bytes of a regular settings file of at most maxSettingsFileBytes;
// false, with a line saying why, for any other.
bool readSettingsBytes(const QString &path, QByteArray *bytes)
{
    if (readRegularFile(path, maxSettingsFileBytes, bytes))
        return true;
    std::printf("settings file not read (not a regular file of at most %lld bytes): %s\n",
                static_cast<long long>(maxSettingsFileBytes), path.toLocal8Bit().constData());
    std::fflush(stdout);
    return false;
}

// The settings tree of a regular settings file; null, with a line saying why,
// when the file is not a regular file of at most maxSettingsFileBytes or holds
// no settings tree.
ConfigXmlNode *readSettingsTree(const QString &path)
{
    QByteArray bytes;
    // The caller owns the returned tree; every caller in this file wraps it in a unique_ptr.
    return readSettingsBytes(path, &bytes) ? parseConfigXml(bytes) : nullptr;
}

// The settings tree of a file from elsewhere (a system preset on the
// stick), taken only when the file is read whole: a file cut short would
// give the settings before the cut and leave the rest as they are, as if
// the import had gone well. Why not, when it is not taken.
ConfigXmlNode *readWholeSettingsTree(const QString &path, GlobalConfig::ImportOutcome *failure)
{
    QByteArray bytes;
    if (!readSettingsBytes(path, &bytes)) {
        *failure = GlobalConfig::ImportOutcome::Unreadable;
        return nullptr;
    }
    // On success *failure is left as the caller set it; it is written only on the two failure
    // paths.
    ConfigXmlNode *root = parseWholeConfigXml(bytes);
    if (!root) {
        std::printf("settings file not taken (not one whole settings tree: cut short or damaged): %s\n",
                    path.toLocal8Bit().constData());
        std::fflush(stdout);
        *failure = GlobalConfig::ImportOutcome::Damaged;
    }
    return root;
}

const char *const defaultLanguage = "en";

// One field of every language the device offers, in the list's order.
QStringList offeredLanguageTexts(const char *OfferedLanguage::*field)
{
    QStringList texts;
    for (const OfferedLanguage &language : offeredLanguages)
        texts << QString::fromUtf8(language.*field);
    return texts;
}
const char *const defaultPresetFolder = "preset";

// The settings whose text becomes one file or folder name of a path, and the
// name used instead of a stored one that is not a safe single name.
struct PathSetting
{
    StringAttribute GlobalConfig::*setting;
    const char *fallback;
};

// pathComponent() finds an entry by comparing the setting's address with this->*setting; a setting
// not listed here falls back to "", as StartupPreset does by its entry.
const PathSetting pathSettings[] = {
    {&GlobalConfig::StartupPreset, ""},
    {&GlobalConfig::Language, defaultLanguage},
    {&GlobalConfig::PresetPathEnding, defaultPresetFolder},
};

// Sets the flags of an attribute from the letters of the settings table:
// F off allowed, R restart, B reboot, E boot environment, N never loaded,
// X exported, I imported.
void setFlags(Attribute &attribute, const char *letters)
{
    // Letters outside the table are ignored, and flags are only ever set, never cleared. For
    // example "RXI" sets restartOnChange, exportable and importable, and leaves the other four
    // flags as they are.
    for (const char *c = letters; *c; ++c) {
        switch (*c) {
        case 'F': attribute.offAllowed = true; break;
        case 'R': attribute.restartOnChange = true; break;
        case 'B': attribute.rebootOnChange = true; break;
        case 'E': attribute.inBootEnvironment = true; break;
        case 'N': attribute.skipLoad = true; break;
        case 'X': attribute.exportable = true; break;
        case 'I': attribute.importable = true; break;
        default: break;
        }
    }
}

// Goes through host(), so any boot-environment access without an installed host ends the program.
BootEnvironment &environment()
{
    return GlobalConfig::host()->bootEnvironment();
}

// The boot-environment value of a key as text, or a null QString when the
// variable is missing or nothing is loaded.
QString environmentValue(const QString &key)
{
    const char *value = environment().get(key.toLatin1().constData());
    return value ? QString::fromLatin1(value) : QString();
}

void setEnvironmentValue(const QString &key, const QString &value)
{
    // The boot-environment values taken on import have already passed
    // isValidBootEnvironmentValue(), so no newline, carriage return, NUL or '=' reaches this call
    // from there.
    environment().set(key.toLatin1().constData(), value.toLatin1().constData());
}

// Checks of imported values, by key. An imported value that fails its check
// is not taken over.
bool isAvailableLanguageId(const QString &text)
{
    return GlobalConfig::getAvailableLanguageIds().contains(text);
}

bool isPortNumber(const QString &text)
{
    bool ok = false;
    // Base 10 only: "7600" passes, while "0", "70000", "0x1DB0" and "" all give false.
    const int port = text.toInt(&ok, 10);
    return ok && port >= 1 && port <= 65535;
}

struct ImportCheck
{
    const char *key;
    bool (*accepts)(const QString &text);
};

// Only the first entry whose key matches is used; a key not listed here needs only the two general
// checks in passesImportCheck().
const ImportCheck importChecks[] = {
    {"StartupPreset", isSafePathComponent},
    {"Language", isAvailableLanguageId},
    {"ipaddr", validIp},
    {"StuderIpAddr", validIp},
    {"netmask", validIp},
    {"nameserver", validIp},
    {"gateway", validIp},
    {"StuderPort", isPortNumber},
};

// A value of its setting (an on/off setting "1" or "0", a choice one of its
// item names, a number one its type holds), fit for the boot environment
// where it goes there, and passing the check of its key.
bool passesImportCheck(const Attribute &attribute, const QString &text)
{
    if (!attribute.isValidString(text))
        return false;
    if (attribute.inBootEnvironment && !GlobalConfig::isValidBootEnvironmentValue(text))
        return false;
    for (const ImportCheck &check : importChecks) {
        if (attribute.key == QLatin1String(check.key))
            return check.accepts(text);
    }
    return true;
}

} // namespace

// Reads no file: the global instance is made before main(), before the
// working folder and the board are what the program runs in. The model-number
// mapping is read by load().
GlobalConfig::GlobalConfig()
    : configDir(QLatin1String(settingsFolder))
{
}

GlobalConfig::~GlobalConfig() = default;

GlobalConfigHost *GlobalConfig::host()
{
    // qFatal does not return, so callers may use the result without a null check.
    GlobalConfigHost *installed = GlobalConfigHost::instance();
    if (!installed)
        qFatal("GlobalConfig: no host installed");
    return installed;
}

// The attributes in the order of the settings file's elements.
void GlobalConfig::init(bool initialBoot)
{
    // The order of these calls is the order of getAttributes(). copyBootEnvironmentAttributes()
    // pairs two instances' attributes by index, so both instances must be built by this same
    // sequence.
    std::printf("GlobalConfig::init: initialBoot: %i\n", initialBoot ? 1 : 0);
    initRemoteInputs();
    initFormats();
    initTestSwitches(initialBoot);
    initRouting();
    initOverDetection();
    initReferences();
    initMenuLock();
    initStartAndTouch(initialBoot);
    initIdentity();
    initNetwork();
    initUnitData();
    initConsoleAndBoard();
    initAdcCorrections();
    initMonitoring();
}

// The five remote inputs' functions.
void GlobalConfig::initRemoteInputs()
{
    // Whatever the settings file holds, load() sets all five back to GpioFunctionInput.
    Remote0Function.init(this, "Remote0Function", QT_TRANSLATE_NOOP("Settings", "Remote 0 Function"),
                         enumItems<GpioFunction>(), GpioFunctionInput);
    Remote1Function.init(this, "Remote1Function", QT_TRANSLATE_NOOP("Settings", "Remote 1 Function"),
                         enumItems<GpioFunction>(), GpioFunctionInput);
    Remote2Function.init(this, "Remote2Function", QT_TRANSLATE_NOOP("Settings", "Remote 2 Function"),
                         enumItems<GpioFunction>(), GpioFunctionInput);
    Remote3Function.init(this, "Remote3Function", QT_TRANSLATE_NOOP("Settings", "Remote 3 Function"),
                         enumItems<GpioFunction>(), GpioFunctionInput);
    Remote4Function.init(this, "Remote4Function", QT_TRANSLATE_NOOP("Settings", "Remote 4 Function"),
                         enumItems<GpioFunction>(), GpioFunctionInput);
}

// Date and time formats, the preset folder's ending, the info instrument.
void GlobalConfig::initFormats()
{
    DateFormat.init(this, "DateFormat", QT_TRANSLATE_NOOP("Settings", "Date Format"), enumItems<::DateFormat>(),
                    DateFormatEnglish);
    TimeFormat.init(this, "TimeFormat", QT_TRANSLATE_NOOP("Settings", "Time Format"), enumItems<::TimeFormat>(),
                    TimeFormat24);
    setFlags(TimeFormat, "XI");
    PresetPathEnding.init(this, "PresetPathEnding", QT_TRANSLATE_NOOP("Settings", "Path Ending"), defaultPresetFolder);
    InfoInstrumentEnabled.init(this, "InfoInstrumentEnabled", QT_TRANSLATE_NOOP("Settings", "Info Instrument"), true);
}

// The demonstration, debug and test switches; a first boot demonstrates.
void GlobalConfig::initTestSwitches(bool initialBoot)
{
    Demo.init(this, "Demo", QT_TRANSLATE_NOOP("Settings", "Demo"), false);
    setFlags(Demo, "XI");
    // A first boot turns demonstration on here; the value given to init() stays false.
    if (initialBoot)
        Demo.setValue(true);
    DemoOutput.init(this, "DemoOutput", QT_TRANSLATE_NOOP("Settings", "Demo Output"), false);
    AppDebug.init(this, "AppDebug", QT_TRANSLATE_NOOP("Settings", "Debug"), false);
    // "REN": restart on change, held in the boot environment, never loaded.
    setFlags(AppDebug, "REN");
    PaintDebug.init(this, "PaintDebug", QT_TRANSLATE_NOOP("Settings", "Paint Debug"), false);
    HelpDebug.init(this, "HelpDebug", QT_TRANSLATE_NOOP("Settings", "Help Debug"), false);
    Simulate7inch.init(this, "Simulate7inch", QT_TRANSLATE_NOOP("Settings", "Simulate 7\""), false);
    setFlags(Simulate7inch, "R");
    AudioLoopbackTest.init(this, "AudioLoopbackTest", QT_TRANSLATE_NOOP("Settings", "Audio Loopback"), false);
    Aes2SdiTest.init(this, "Aes2SdiTest", QT_TRANSLATE_NOOP("Settings", "AES to SDI Test"), false);
    setFlags(Aes2SdiTest, "R");
}

// Output routing, the external data source, what the read-outs show.
void GlobalConfig::initRouting()
{
    OutputRouting.init(this, "OutputRouting", QT_TRANSLATE_NOOP("Settings", "Output Routing"),
                       enumItems<::OutputRouting>(), OutputRoutingLoopThrough);
    setFlags(OutputRouting, "XI");
    ExternalDataSource.init(this, "ExternalDataSource", QT_TRANSLATE_NOOP("Settings", "Source"),
                            enumItems<::ExternalDataSource>(), ExternalDataSourceNone);
    setFlags(ExternalDataSource, "XI");
    LoudnessStandardInfoEnabled.init(this, "LoudnessStandardInfoEnabled",
                                     QT_TRANSLATE_NOOP("Settings", "Loudness Standard Info"), true);
    setFlags(LoudnessStandardInfoEnabled, "XI");
    UnitsEnabled.init(this, "UnitsEnabled", QT_TRANSLATE_NOOP("Settings", "Units"), true);
    setFlags(UnitsEnabled, "XI");
}

// Over detection and the read-outs' digits.
void GlobalConfig::initOverDetection()
{
    OverHoldTime.init(this, "OverHoldTime", QT_TRANSLATE_NOOP("Settings", "Over Hold"), enumItems<::OverHoldTime>(),
                      OverHoldTimeTime1);
    setFlags(OverHoldTime, "XI");
    DecimalDigits.init(this, "DecimalDigits", QT_TRANSLATE_NOOP("Settings", "Decimal Digits"),
                       enumItems<::DecimalDigits>(), DecimalDigitsSmall);
    setFlags(DecimalDigits, "XI");
    OverResolution.init(this, "OverResolution", QT_TRANSLATE_NOOP("Settings", "Over Resolution"), 16, 16, 24, 16,
                        "bit");
    setFlags(OverResolution, "XI");
    OverSamples.init(this, "OverSamples", QT_TRANSLATE_NOOP("Settings", "Over Samples"), 4, 1, 15, 4, "");
    setFlags(OverSamples, "XI");
    OverSensitivity.init(this, "OverSensitivity", QT_TRANSLATE_NOOP("Settings", "Over Sensitivity"),
                         enumItems<::OverSensitivity>(), OverSensitivityFullScale);
    setFlags(OverSensitivity, "XI");
}

// Sample rate, screen, bars, true-peak sensitivity, colours, sync reference.
void GlobalConfig::initReferences()
{
    ReferenceSamplerate.init(this, "ReferenceSamplerate", QT_TRANSLATE_NOOP("Settings", "Reference Samplerate"),
                             enumItems<::ReferenceSamplerate>(), ReferenceSamplerate48);
    ScreenResolution.init(this, "ScreenResolution", QT_TRANSLATE_NOOP("Settings", "Screen Resolution"),
                          enumItems<::ScreenResolution>(), ScreenResolution9);
    // "BE": a change needs a reboot, and the value lives in the boot environment as the X and Y
    // variables rather than under its own key (see saveToFlash and probeScreenResolution).
    setFlags(ScreenResolution, "BE");
    ControlbarMode.init(this, "ControlbarMode", QT_TRANSLATE_NOOP("Settings", "Control Bar"),
                        enumItems<::ControlbarMode>(), ControlbarModeTemp);
    setFlags(ControlbarMode, "XI");
    GroupTitleMode.init(this, "GroupTitleMode", QT_TRANSLATE_NOOP("Settings", "Group Title"),
                        enumItems<::GroupTitleMode>(), GroupTitleModeTemp);
    setFlags(GroupTitleMode, "XI");
    TruepeakOverSensitivity.init(this, "TruepeakOverSensitivity", QT_TRANSLATE_NOOP("Settings", "Over Sensitivity"),
                                 enumItems<::TruepeakOverSensitivity>(), TruepeakOverSensitivity_1db);
    setFlags(TruepeakOverSensitivity, "XI");
    ColorScheme.init(this, "ColorScheme", QT_TRANSLATE_NOOP("Settings", "Color Scheme"), enumItems<::ColorScheme>(),
                     ColorSchemeDark);
    SyncRef.init(this, "SyncRef", QT_TRANSLATE_NOOP("Settings", "Sync Reference"), enumItems<::SyncRef>(), SyncRefAuto);
    setFlags(SyncRef, "XI");
}

// The menu lock and the panel types.
void GlobalConfig::initMenuLock()
{
    MenuLockPin.init(this, "MenuLockPin", QT_TRANSLATE_NOOP("Settings", "Menu Lock"), enumItems<::MenuLockPin>(),
                     MenuLockPinOff);
    setFlags(MenuLockPin, "XI");
    MenuLockInternal.init(this, "MenuLockInternal", QT_TRANSLATE_NOOP("Settings", "Load Internal Preset"), false);
    MenuLockExternal.init(this, "MenuLockExternal", QT_TRANSLATE_NOOP("Settings", "Load or Edit Ext. Preset"), false);
    AppBrindlexDisplay.init(this, "AppBrindlexDisplay", QT_TRANSLATE_NOOP("Settings", "Brindlex Display"), false);
    setFlags(AppBrindlexDisplay, "BE");
    AppSeikoDisplay.init(this, "AppSeikoDisplay", QT_TRANSLATE_NOOP("Settings", "Seiko Display"), false);
    setFlags(AppSeikoDisplay, "BE");
}

// The start preset (a first boot's own), brightness, touch, the burst.
void GlobalConfig::initStartAndTouch(bool initialBoot)
{
    StartupPreset.init(this, "StartupPreset", QT_TRANSLATE_NOOP("Settings", "Startup Preset"), QString());
    setFlags(StartupPreset, "XI");
    // checkStartupPreset() replaces this name in load() when no preset of that name exists and
    // other presets do.
    if (initialBoot)
        StartupPreset.setValue(QStringLiteral("ALL-DSP-PL1"));
    DisplayBrightness.init(this, "DisplayBrightness", QT_TRANSLATE_NOOP("Settings", "Display Brightness"), 90, 10, 100,
                           90, "%");
    setFlags(DisplayBrightness, "XI");
    TouchSensitivity.init(this, "TouchSensitivity", QT_TRANSLATE_NOOP("Settings", "Touch Sens."), 20, 10, 200, 20, "k");
    BurstAmplitude.init(this, "BurstAmplitude", QT_TRANSLATE_NOOP("Settings", "Burst Amplitude"), -21, -99, 0, -21,
                        "dBFS");
    setFlags(BurstAmplitude, "R");
    Touch.init(this, "Touch", QT_TRANSLATE_NOOP("Settings", "Touch"), true);
    setFlags(Touch, "RXI");
    UsePowerOffPreset.init(this, "UsePowerOffPreset", QT_TRANSLATE_NOOP("Settings", "Use power off preset"), true);
    // touchEnabled is a copy of Touch, refreshed only in load() and saveToFlash(), so a change to
    // Touch reaches readers of touchEnabled at the next load or save.
    touchEnabled = true;
}

// The unit's id, rotation, language and preset source.
void GlobalConfig::initIdentity()
{
    // The default comes from the host's chip id.
    UID.init(this, "UID", QT_TRANSLATE_NOOP("Settings", "Globally Unique Identifier"), host()->chipId());
    rotation.init(this, "rotation", QT_TRANSLATE_NOOP("Settings", "Screen Rotate"), true);
    setFlags(rotation, "R");
    Language.init(this, "Language", QT_TRANSLATE_NOOP("Settings", "Language"), defaultLanguage);
    setFlags(Language, "RXI");
    InternalPreset.init(this, "InternalPreset", QT_TRANSLATE_NOOP("Settings", "Internal Preset"), true);
}

// The network and the mixing console's address.
void GlobalConfig::initNetwork()
{
    ipaddr.init(this, "ipaddr", QT_TRANSLATE_NOOP("Settings", "IP Address"), "192.168.103.254");
    setFlags(ipaddr, "EXI");
    StuderIpAddr.init(this, "StuderIpAddr", QT_TRANSLATE_NOOP("Settings", "IP Address"), "192.168.103.100");
    setFlags(StuderIpAddr, "XI");
    netmask.init(this, "netmask", QT_TRANSLATE_NOOP("Settings", "Netmask"), "255.255.255.0");
    setFlags(netmask, "EXI");
    nameserver.init(this, "nameserver", QT_TRANSLATE_NOOP("Settings", "Nameserver"), "192.168.103.1");
    setFlags(nameserver, "EXI");
    gateway.init(this, "gateway", QT_TRANSLATE_NOOP("Settings", "Gateway"), "192.168.103.1");
    setFlags(gateway, "EXI");
    dhcp.init(this, "dhcp", QT_TRANSLATE_NOOP("Settings", "DHCP"), true);
    setFlags(dhcp, "EXI");
}

// The unit's data, the touch acceleration and the restart counter.
void GlobalConfig::initUnitData()
{
    AppVgaStandard.init(this, "AppVgaStandard", QT_TRANSLATE_NOOP("Settings", "External VGA"), false);
    setFlags(AppVgaStandard, "BEXI");
    AppSerialNumber.init(this, "AppSerialNumber", QT_TRANSLATE_NOOP("Settings", "Serial Number"), "0");
    setFlags(AppSerialNumber, "ENX");
    // This value, simplified, is the key that getOemName() looks up in the OEM mapping.
    AppModelNumber.init(this, "AppModelNumber", QT_TRANSLATE_NOOP("Settings", "Model Number"), "52736");
    setFlags(AppModelNumber, "E");
    FirmwareVersion.init(this, "FirmwareVersion", QT_TRANSLATE_NOOP("Settings", "Firmware version"),
                         host()->firmwareVersion());
    setFlags(FirmwareVersion, "EN");
    MouseAcceleration.init(this, "MouseAcceleration", QT_TRANSLATE_NOOP("Settings", "Mouse Acceleration"), 2.0f, 1.0f,
                           3.0f, 2.0f, "");
    setFlags(MouseAcceleration, "RXI");
    MouseAccelerationLimit.init(this, "MouseAccelerationLimit", QT_TRANSLATE_NOOP("Settings", "Mouse Accel. Limit"), 5,
                                1, 10, 5, "");
    setFlags(MouseAccelerationLimit, "RXI");
    DebugRestartCounter.init(this, "DebugRestartCounter", QT_TRANSLATE_NOOP("Settings", "Restart Counter"), 0, 0, 1000,
                             0, "");
}

// The mixing console's stream and port, the board variants.
void GlobalConfig::initConsoleAndBoard()
{
    StuderStream.init(this, "StuderStream", QT_TRANSLATE_NOOP("Settings", "Stream"), 1, 1, 15, 1, "");
    setFlags(StuderStream, "XI");
    StuderPort.init(this, "StuderPort", QT_TRANSLATE_NOOP("Settings", "Port"), 7600, 1, 65535, 7600, "");
    setFlags(StuderPort, "XI");
    AppIsPx8.init(this, "AppIsPx8", QT_TRANSLATE_NOOP("Settings", "is PX8"), false);
    setFlags(AppIsPx8, "EX");
    Kv5Sdi.init(this, "Kv5Sdi", QT_TRANSLATE_NOOP("Settings", "KV5-SDI"), false);
}

// The ADC corrections, handed to the hardware as they are registered.
void GlobalConfig::initAdcCorrections()
{
    ADCcorrectValue0.init(this, "ADCcorrectValue0", QT_TRANSLATE_NOOP("Settings", "ADC correct value 0"), 0.0f,
                          -1000.0f, 1000.0f, 0.0f, "dBFS");
    setFlags(ADCcorrectValue0, "EN");
    // Handed over right after registration, so the hardware holds the default correction until
    // loadFromFlash() stores the boot-environment value.
    host()->storeAdcCorrectionValue(0, ADCcorrectValue0.value);
    ADCcorrectValue1.init(this, "ADCcorrectValue1", QT_TRANSLATE_NOOP("Settings", "ADC correct value 1"), 0.0f,
                          -1000.0f, 1000.0f, 0.0f, "dBFS");
    setFlags(ADCcorrectValue1, "EN");
    host()->storeAdcCorrectionValue(1, ADCcorrectValue1.value);
}

// The monitoring settings.
void GlobalConfig::initMonitoring()
{
    // Negative infinity stands for "off"; the F flag on the SPL settings below lets them take it.
    const float off = -std::numeric_limits<float>::infinity();
    MonitoringOutReference.init(this, "MonitoringOutReference",
                                QT_TRANSLATE_NOOP("Settings", "Ref 78 dB(A) SPL Offset"), 0.0f, -10.0f, 10.0f, 0.0f,
                                "dB");
    MonitoringStepSize.init(this, "MonitoringStepSize", QT_TRANSLATE_NOOP("Settings", "Step Size"), 1.0f, 0.1f, 6.0f,
                            1.0f, "dB");
    MonitoringPowerOnSpl.init(this, "MonitoringPowerOnSpl", QT_TRANSLATE_NOOP("Settings", "Power-On SPL"), off, 54.0f,
                              84.0f, off, "dB(A)");
    setFlags(MonitoringPowerOnSpl, "F");
    MonitoringMaximumSplLevel.init(this, "MonitoringMaximumSplLevel",
                                   QT_TRANSLATE_NOOP("Settings", "Maximum-SPL Level"), 78.0f, 54.0f, 84.0f, 78.0f,
                                   "dB(A)");
    setFlags(MonitoringMaximumSplLevel, "F");
    MonitoringDimLevel.init(this, "MonitoringDimLevel", QT_TRANSLATE_NOOP("Settings", "DIM Level"), -20.0f, -60.0f,
                            0.0f, -20.0f, "dB");
    ReactionTime.init(this, "ReactionTime", QT_TRANSLATE_NOOP("Settings", "Reaction time"), 100.0f, 0.0f, 500.0f,
                      100.0f, "msec");
    DimFunction.init(this, "DimFunction", QT_TRANSLATE_NOOP("Settings", "DIM function"),
                     enumItems<MonitoringFunction>(), MonitoringFunctionMomentary);
    MuteFunction.init(this, "MuteFunction", QT_TRANSLATE_NOOP("Settings", "Mute function"),
                      enumItems<MonitoringFunction>(), MonitoringFunctionHold);
}

QString GlobalConfig::getConfigFilePath() const
{
    // configDir is set from settingsFolder in the constructor.
    return configDir + QLatin1String("/global.xml");
}

void GlobalConfig::load()
{
    // Read again on every load; a missing or unreadable mapping gives an empty map, and
    // getOemName() then returns an empty string.
    oemNames = readOemNames(mappedPath(QString::fromLatin1(oemMappingPath)));
    // The firmware version goes into the boot environment before loadFromFlash() reads it back, so
    // the E-flagged FirmwareVersion setting ends up holding the running version.
    syncFirmwareVersion();
    loadFromFlash();

    const QString path = getConfigFilePath();
    // Without a settings file load() stops here, so the start-preset check, the touch copy, the
    // remote reset and the routing override run only when a file exists.
    if (!QFileInfo::exists(path))
        return;
    qDebug() << "config file : " << path;
    // A file that exists but yields no tree still goes on to the steps below, with the values from
    // init() and the boot environment.
    std::unique_ptr<ConfigXmlNode> root(readSettingsTree(path));
    if (root)
        Data::load(root.get());
    else
        qWarning() << "no settings found in" << path;

    checkStartupPreset();
    touchEnabled = Touch.value;
    // The remote pins are inputs after every load, whatever the file held.
    for (EnumAttribute<GpioFunction> *remote :
         {&Remote0Function, &Remote1Function, &Remote2Function, &Remote3Function, &Remote4Function})
        remote->setValue(GpioFunctionInput);
    // On a standard mainboard, or with Kv5Sdi set, routing is forced to individual whatever the
    // file held.
    if (host()->isStandardMainboard() || Kv5Sdi.value)
        OutputRouting.setValue(OutputRoutingIndividual);
}

// A start preset that names no preset of the current orientation becomes the
// first preset, unless there is no preset at all.
void GlobalConfig::checkStartupPreset()
{
    const QStringList names = host()->presetNames();
    qDebug() << "found size" << names.size();
    for (const QString &name : names) {
        qDebug() << "found preset " << name;
        if (name == StartupPreset.getValue()) {
            qDebug() << "found start preset " << name;
            return;
        }
    }
    // Examples: names {"DEFAULT"} or {} keep the stored name; names {"A", "B"} with a start preset
    // "X" make "A" the start preset.
    if (names.isEmpty() || (names.size() == 1 && names.first() == QLatin1String("DEFAULT")))
        return;
    StartupPreset.setValue(names.first());
    qDebug() << "preset 0 ist startpreset " << names.first();
}

void GlobalConfig::syncFirmwareVersion()
{
    BootEnvironment &env = environment();
    // A non-zero result from init() means the environment could not be loaded, and nothing is
    // compared or written.
    if (env.init() != 0)
        return;
    const QString running = host()->firmwareVersion();
    const char *stored = env.get("FirmwareVersion");
    // A missing variable compares as a null QString, so it differs from any non-empty running
    // version and gets written.
    if ((stored ? QString::fromLatin1(stored) : QString()) == running)
        return;
    env.set("FirmwareVersion", running.toLatin1().constData());
    env.saveBoth();
}

void GlobalConfig::loadFromFlash()
{
    if (environment().init() == 0) {
        // Only E-flagged settings are read, and a variable that is missing leaves the setting's
        // value as it was.
        for (Attribute *attribute : getAttributes()) {
            if (!attribute->inBootEnvironment)
                continue;
            const QString value = environmentValue(attribute->key);
            if (value.isNull())
                continue;
            attribute->initByString(value);
            // The hardware gets the correction as the setting holds it: in
            // range, never a NaN or an infinity from the environment.
            if (attribute == &ADCcorrectValue0)
                host()->storeAdcCorrectionValue(0, ADCcorrectValue0.value);
            else if (attribute == &ADCcorrectValue1)
                host()->storeAdcCorrectionValue(1, ADCcorrectValue1.value);
        }
    }
    // Runs even when the environment failed to load: probeScreenResolution() then falls back to
    // 480 by 272, which maps to ScreenResolution9.
    ScreenResolution.setValue(::ScreenResolution(probeScreenResolution()));
}

int GlobalConfig::probeScreenResolution()
{
    const char *x = environment().get("X");
    const char *y = environment().get("Y");
    // Examples: X=800 and Y=480 give ScreenResolution7; X=1024 and Y=600, missing variables, or
    // text atoi reads as 0 all give ScreenResolution9.
    const int width = std::atoi(x ? x : "480");
    const int height = std::atoi(y ? y : "272");
    return width == 800 && height == 480 ? ScreenResolution7 : ScreenResolution9;
}

bool GlobalConfig::save(bool applyChanges)
{
    // Runs before anything is written, because it compares the current values with the file and
    // environment that save() is about to overwrite.
    testRestartReboot();
    // The file first: a save that fails there leaves the boot environment
    // as it was too, so that the next start sees no part of the change.
    if (!writeSettingsFile(getConfigFilePath(), serialize())) {
        std::printf("can't save global config file\n");
        return false;
    }
    // By the time saveToFlash() calls isChanged(), the file already holds serialize()'s text, so
    // its decision rests on the boot-environment comparison alone.
    saveToFlash();
    host()->syncFileSystems();
    std::printf("needsRestart: %i\n", needsRestart ? 1 : 0);

    if (applyChanges) {
        // Both flags come from testRestartReboot() above; with applyChanges false, as in
        // importGlobalPreset(), neither a reboot nor an exit is done.
        if (needsReboot)
            host()->rebootSystem();
        if (needsRestart)
            host()->exitApplication();
    }

    // A reboot asked for from outside the program is done at the next save.
    BootEnvironment &env = environment();
    // Checked on every successful save, whether or not applyChanges is set; the flag is cleared
    // and saved before the reboot command runs.
    if (env.init() == 0 && environmentValue(QStringLiteral("AppReboot")) == QLatin1String("1")) {
        env.set("AppReboot", "0");
        env.saveBoth();
        host()->runCommand(QStringLiteral("sync"));
        host()->runCommand(QStringLiteral("reboot"));
    }
    return true;
}

void GlobalConfig::saveToFlash()
{
    // The environment is written only when isChanged() finds a difference, and then every
    // E-flagged setting is written, not just the changed ones.
    if (isChanged()) {
        for (Attribute *attribute : getAttributes()) {
            if (!attribute->inBootEnvironment)
                continue;
            if (attribute == &ScreenResolution) {
                // ScreenResolution7 writes X=800 and Y=480; any other value writes 1024 by 600,
                // the pair probeScreenResolution() reads back as ScreenResolution9.
                const bool nineInch = ScreenResolution.getValue() != ScreenResolution7;
                setEnvironmentValue(QStringLiteral("X"), nineInch ? QStringLiteral("1024") : QStringLiteral("800"));
                setEnvironmentValue(QStringLiteral("Y"), nineInch ? QStringLiteral("600") : QStringLiteral("480"));
            } else {
                setEnvironmentValue(attribute->key, attribute->getAsString());
            }
        }
        environment().saveBoth();
    }
    // Refreshed whether or not anything was written.
    touchEnabled = Touch.value;
}

bool GlobalConfig::isChanged()
{
    for (Attribute *attribute : getAttributes()) {
        // ScreenResolution is compared through the X and Y variables; any other setting outside
        // the boot environment is skipped in this loop.
        if (attribute == &ScreenResolution) {
            if (probeScreenResolution() != ScreenResolution.getValue())
                return true;
        } else if (attribute->inBootEnvironment) {
            const QString stored = environmentValue(attribute->key);
            // Here a missing variable counts as a change, unlike in testRestartReboot(), so saving
            // writes it.
            if (stored.isNull() || stored != attribute->getAsString())
                return true;
        }
    }
    QByteArray stored;
    // A settings file that cannot be read counts as changed.
    if (!readRegularFile(getConfigFilePath(), maxSettingsFileBytes, &stored))
        return true;
    return stored != serialize();
}

void GlobalConfig::testRestartReboot()
{
    // Both flags are recomputed from scratch on every call.
    needsRestart = false;
    needsReboot = false;

    const std::vector<Attribute *> attributes = getAttributes();
    for (Attribute *attribute : attributes) {
        if (attribute == &ScreenResolution) {
            // A reboot covers a restart, so the first reboot reason ends the check.
            if (probeScreenResolution() != ScreenResolution.getValue()) {
                needsReboot = true;
                return;
            }
            continue;
        }
        if (!attribute->inBootEnvironment)
            continue;
        const QString stored = environmentValue(attribute->key);
        // A missing variable is not treated as a change here, so a setting absent from the
        // environment never asks for a restart or reboot.
        if (stored.isNull() || stored == attribute->getAsString())
            continue;
        if (attribute->restartOnChange)
            needsRestart = true;
        // needsRestart may already be true from an earlier setting when this returns.
        if (attribute->rebootOnChange) {
            needsReboot = true;
            return;
        }
    }

    // Second pass: R- or B-flagged settings kept only in the file are compared with the stored
    // file.
    if (!QFileInfo::exists(getConfigFilePath()))
        return;
    std::unique_ptr<ConfigXmlNode> root(readSettingsTree(getConfigFilePath()));
    for (Attribute *attribute : attributes) {
        if (attribute->inBootEnvironment || !(attribute->restartOnChange || attribute->rebootOnChange))
            continue;
        const QString current = attribute->getAsString();
        // With no tree, or no element for the key, the stored text equals the current one, so such
        // settings never ask for a restart or reboot.
        const QString stored = root ? root->getString(attribute->key, current) : current;
        if (stored == current)
            continue;
        if (attribute->rebootOnChange) {
            needsReboot = true;
            return;
        }
        needsRestart = true;
    }
}

void GlobalConfig::copyBootEnvironmentAttributes()
{
    const std::vector<Attribute *> target = getAttributes();
    const std::vector<Attribute *> source = globalConfig.getAttributes();
    // Attributes are paired by index, which holds only because both instances were registered by
    // the same init() sequence; the shorter list bounds the loop.
    for (size_t i = 0; i < target.size() && i < source.size(); ++i) {
        if (target[i]->inBootEnvironment)
            target[i]->initByString(source[i]->getAsString());
    }
}

bool GlobalConfig::saveGlobalExport(const QString &path)
{
    std::printf("saveGlobalExport: %s\n", path.toLatin1().constData());
    // An empty path is one the mapping refused: it cannot be written.
    const QString filePath = mappedPath(path);
    if (filePath.isEmpty()) {
        std::printf("can't save global config file");
        return false;
    }
    // The result of mkpath is not checked; a folder that cannot be made shows up as a failed write
    // below.
    QDir().mkpath(QFileInfo(filePath).absolutePath());

    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot(QLatin1String(settingsRoot)));
    // These three identifying values come before the settings; import reads only attribute keys,
    // and none registered in init() uses these names.
    root->addValue(QStringLiteral("SoftwareVersion"), host()->firmwareVersion());
    root->addValue(QStringLiteral("HardwareID"), host()->chipId());
    root->addValue(QStringLiteral("EthernetMAC"), host()->macAddress());
    // Only X-flagged settings are written, each by its own save() into the tree.
    for (Attribute *attribute : getAttributes()) {
        if (attribute->exportable)
            attribute->save(root.get());
    }
    if (!writeSettingsFile(filePath, configXmlText(root.get()))) {
        std::printf("can't save global config file\n");
        return false;
    }
    host()->syncFileSystems();
    return true;
}

QStringList GlobalConfig::loadGlobalImport(const QString &path, ImportOutcome *failure)
{
    std::printf("loadGlobalImport: %s\n", path.toLatin1().constData());
    QStringList rejected;
    // failure may be null; the outcome then goes to this local, so the code below can always write
    // through why.
    ImportOutcome unused = ImportOutcome::Stored;
    ImportOutcome *why = failure ? failure : &unused;
    const QString mapped = mappedPath(path);
    // A refused mapping and a missing file both report Unreadable, with nothing changed.
    if (mapped.isEmpty() || !QFileInfo::exists(mapped)) {
        *why = ImportOutcome::Unreadable;
        return rejected;
    }
    std::unique_ptr<ConfigXmlNode> root(readWholeSettingsTree(mapped, why));
    if (!root)
        return rejected;
    // Another kind of settings file (a preset saved under the system
    // preset's name) may hold elements of the same names.
    if (root->content != QLatin1String(settingsRoot)) {
        std::printf("settings file not taken (not a system preset: root element <%s>): %s\n",
                    root->content.toLatin1().constData(), mapped.toLocal8Bit().constData());
        std::fflush(stdout);
        *why = ImportOutcome::NotSystemPreset;
        return rejected;
    }

    // Each importable setting the file holds is checked on its own: a rejected one keeps its value
    // and its key is listed, and the others are still taken.
    for (Attribute *attribute : getAttributes()) {
        // A setting the file does not hold keeps its value and is not checked.
        if (!attribute->importable || !root->findChild(attribute->key))
            continue;
        // An element that holds no text, but elements, is no value either.
        const QString *text = root->valueText(attribute->key);
        if (!text || !passesImportCheck(*attribute, *text)) {
            std::printf("loadGlobalImport: %s rejected: \"%s\"\n", attribute->key.toLatin1().constData(),
                        text ? text->toLatin1().constData() : "");
            std::fflush(stdout);
            rejected << attribute->key;
            continue;
        }
        // The attribute reads its value from the tree itself, after the text passed every check.
        attribute->load(root.get());
    }
    // The outcome stays Stored even when some keys were rejected; only a file not taken changes
    // it.
    return rejected;
}

GlobalConfig::ImportOutcome GlobalConfig::importGlobalPreset(const QString &path, QStringList *rejected)
{
    // Snapshots every setting's text, at the same indexes getAttributes() gives below, so a failed
    // save can be undone.
    std::vector<QString> before;
    for (Attribute *attribute : getAttributes())
        before.push_back(attribute->getAsString());
    ImportOutcome failure = ImportOutcome::Stored;
    *rejected = loadGlobalImport(path, &failure);
    // A file that was not taken changed no setting, so nothing needs undoing.
    if (failure != ImportOutcome::Stored)
        return failure;
    // save(false) writes but neither reboots nor exits, even when the import changed a reboot or
    // restart setting.
    if (save(false))
        return ImportOutcome::Stored;
    // Only what the file changed goes back: a setting put back from its
    // text would lose what its text leaves out.
    const std::vector<Attribute *> attributes = getAttributes();
    for (size_t i = 0; i < attributes.size(); ++i) {
        if (attributes[i]->getAsString() != before[i])
            attributes[i]->initByString(before[i]);
    }
    // Settings whose text matches the snapshot are left alone.
    return ImportOutcome::NotStored;
}

int GlobalConfig::getRemoteFunction(int index) const
{
    const EnumAttribute<GpioFunction> *const remotes[] = {
        &Remote0Function, &Remote1Function, &Remote2Function, &Remote3Function, &Remote4Function};
    // Any index outside 0 to 4 gives 0 instead of reading past the array.
    if (index < 0 || index > 4)
        return 0;
    return remotes[index]->getValue();
}

float GlobalConfig::getTruepeakOverLevel()
{
    // Item 0 maps to -1.0 and each further item one step lower; for example item 2 gives -3.0, and
    // an item outside 0 to 3 gives 0.0.
    const float levels[] = {-1.0f, -2.0f, -3.0f, -4.0f};
    const int item = globalConfig.TruepeakOverSensitivity.getValue();
    return item >= 0 && item < 4 ? levels[item] : 0.0f;
}

QString GlobalConfig::getStartupPreset() const
{
    return pathComponent(StartupPreset);
}

QString GlobalConfig::pathComponent(const StringAttribute &setting) const
{
    const QString value = setting.getValue();
    // A safe name is returned unchanged. Otherwise the fallback is found by address, so for
    // example Language "../x" gives "en", and StartupPreset gives "".
    if (isSafePathComponent(value))
        return value;
    const char *fallback = "";
    for (const PathSetting &entry : pathSettings) {
        if (&(this->*entry.setting) == &setting)
            fallback = entry.fallback;
    }
    std::printf("warning: %s: \"%s\" is not a single file name, using \"%s\"\n",
                setting.key.toLatin1().constData(), value.toLatin1().constData(), fallback);
    std::fflush(stdout);
    return QString::fromLatin1(fallback);
}

float GlobalConfig::getFrameRate() const
{
    // The first case depends on the board or Kv5Sdi; otherwise the screen resolution picks one of
    // the other two rates.
    if (host()->isStandardMainboard() || Kv5Sdi.value)
        return 57.74f;
    return ScreenResolution.getValue() != ScreenResolution7 ? 59.950333f : 59.07954f;
}

bool GlobalConfig::isInternalPreset() const
{
    // Without a USB stick the internal preset is always used, whatever InternalPreset holds.
    return host()->isUsbStickPresent() ? InternalPreset.value : true;
}

bool GlobalConfig::canControlbarPopUp()
{
    return !isStandardMainboard() && !isSdiMainboard();
}

bool GlobalConfig::isControlbarPermanent() const
{
    // Permanent when chosen, or when this board cannot show the bar as a pop-up.
    return ControlbarMode.getValue() == ControlbarModePermanent || !canControlbarPopUp();
}

QString GlobalConfig::getOemName() const
{
    // Both the stored key and the model number are simplified, so surrounding or doubled
    // whitespace on either side still matches.
    return oemNames.value(AppModelNumber.getValue().simplified());
}

QStringList GlobalConfig::getAvailableLanguages()
{
    return offeredLanguageTexts(&OfferedLanguage::name);
}

QStringList GlobalConfig::getAvailableLanguageIds()
{
    return offeredLanguageTexts(&OfferedLanguage::id);
}

QString GlobalConfig::getDateString() const
{
    const bool german = DateFormat.getValue() == DateFormatGerman;
    // German gives day.month.year with dots; every other choice gives year-month-day.
    return QDate::currentDate().toString(german ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("yyyy-MM-dd"));
}

QString GlobalConfig::getTimeString() const
{
    const bool twelveHour = TimeFormat.getValue() == TimeFormat12;
    return QTime::currentTime().toString(twelveHour ? QStringLiteral("hh:mm:ss AP") : QStringLiteral("hh:mm:ss"));
}

bool GlobalConfig::isValidBootEnvironmentValue(const QString &text)
{
    // Rejects any text holding a newline, carriage return, NUL or '='; an empty text passes.
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))
        && !text.contains(QChar(0)) && !text.contains(QLatin1Char('='));
}

QHash<QString, QString> GlobalConfig::readOemNames(const QString &path)
{
    QHash<QString, QString> names;
    QByteArray bytes;
    if (!readRegularFile(path, maxSettingsFileBytes, &bytes))
        return names;
    // Only lines with exactly one '=' are used, so "a=b=c" and lines without '=' are skipped.
    // simplified() drops a trailing carriage return, and a later line with the same key replaces
    // an earlier one.
    for (const QByteArray &text : bytes.split('\n')) {
        const QString line = QString::fromLatin1(text);
        const QStringList parts = line.split(QLatin1Char('='));
        if (parts.size() == 2)
            names.insert(parts.at(0).simplified(), parts.at(1).simplified());
    }
    return names;
}

QByteArray GlobalConfig::serialize()
{
    // Uses the same root element as an export, which is what loadGlobalImport() checks for.
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot(QLatin1String(settingsRoot)));
    Data::save(root.get());
    return configXmlText(root.get());
}

// Written atomically: a failed write leaves the old file as it was and says
// why.
bool GlobalConfig::writeSettingsFile(const QString &path, const QByteArray &text)
{
    // encodeName gives the file name in the local 8-bit encoding that the atomic writer takes.
    return AtomicFile::writeWhole(QFile::encodeName(path).toStdString(), text.constData(), size_t(text.size()));
}
