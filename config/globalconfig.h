#ifndef CONFIG_GLOBALCONFIG_H
#define CONFIG_GLOBALCONFIG_H

#include "config/globalconfigdefines.h"
#include "datamodel/boolattribute.h"
#include "datamodel/enumattribute.h"
#include "datamodel/data.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>

class GlobalConfigHost;

// The device-wide settings. Every subsystem reads its settings straight from
// the public attribute members of the one global instance `globalConfig`
// (for example globalConfig.DisplayBrightness); the menus write into them.
// The members are named by their keys; GlobalConfig::init registers them in
// the order that is also the element order of global.xml.
class GlobalConfig : public Data
{
public:
    GlobalConfig();
    ~GlobalConfig() override;

    // Registers all attributes with their defaults and flags. Once per
    // object, after initAllDefines.
    void init(bool initialBoot);

    // The settings file as a whole; the element forms of Data stay callable
    // beside them.
    using Data::load;
    using Data::save;
    void load();
    // True when the settings file was written.
    bool save(bool applyChanges = true);
    void testRestartReboot();
    bool isChanged();
    void saveToFlash();
    void loadFromFlash();
    void copyBootEnvironmentAttributes();
    // True when the file was written (and the file systems synced).
    bool saveGlobalExport(const QString &path);
    // What became of a system preset import: the file could not be read
    // (missing, not a regular file, too large), was not one whole settings
    // tree (cut short, damaged, other text before or after it), was a
    // settings file of another kind (its root is not the one the export
    // writes), could not be stored, or was stored.
    enum class ImportOutcome { Unreadable, Damaged, NotSystemPreset, NotStored, Stored };
    // Returns the keys of imported values that were rejected (and kept their
    // old values): a text that is no value of its setting
    // (Attribute::isValidString), or that fails the import's own check of
    // it; each is also reported on standard output. A file that is not read
    // whole, or is no system preset, changes nothing; `failure`, when given,
    // is then set to Unreadable, Damaged or NotSystemPreset, and left as it
    // is otherwise.
    QStringList loadGlobalImport(const QString &path, ImportOutcome *failure = nullptr);
    // The system preset import as a whole: the file's importable settings
    // taken over (loadGlobalImport) and stored without applying a restart or
    // reboot (save). Unless they are stored, every setting keeps the value it
    // had, so that neither the running unit nor its next start sees a part
    // of the file. `rejected` as loadGlobalImport returns it.
    ImportOutcome importGlobalPreset(const QString &path, QStringList *rejected);

    static void syncFirmwareVersion();
    static int probeScreenResolution();
    QString getConfigFilePath() const;

    int getRemoteFunction(int index) const;
    static float getTruepeakOverLevel();
    // The start preset's name, checked as pathComponent does.
    QString getStartupPreset() const;
    // The text of a setting that becomes one file or folder name of a path
    // (StartupPreset, Language, PresetPathEnding): the stored text when it is
    // a safe single name (isSafePathComponent), otherwise the setting's
    // default, with a warning line. The stored text is left as it is. Every
    // path built from such a setting takes its name from here.
    QString pathComponent(const StringAttribute &setting) const;
    float getFrameRate() const;
    bool isInternalPreset() const;
    // Whether a touch pops the control bars up: not on the standard and the
    // SDI mainboard.
    static bool canControlbarPopUp();
    // Whether the control bars stay up for good: with ControlbarMode
    // Permanent, and on a mainboard where no touch pops them up, whatever the
    // mode, since the bars' Menu key is the only way into the menus there.
    bool isControlbarPermanent() const;
    QString getOemName() const;
    // The languages the device offers (language/languages.txt): the names
    // the System menu shows, and their ids in the same order.
    static QStringList getAvailableLanguages();
    static QStringList getAvailableLanguageIds();
    QString getDateString() const;
    QString getTimeString() const;

    // True when the text may be stored as a boot-environment value: no line
    // end, no NUL and no "=".
    static bool isValidBootEnvironmentValue(const QString &text);

    // The connection to the rest of the program, shared by every object.
    static GlobalConfigHost *host();

    // The model-number mapping: key=value lines, white space simplified.
    static QHash<QString, QString> readOemNames(const QString &path);

    // The Touch setting in force, read by the hardware-update thread.
    std::atomic<bool> touchEnabled{true};
    bool needsRestart = false;
    bool needsReboot = false;
    QHash<QString, QString> oemNames;
    // The folder of the settings, the presets of every orientation and
    // folder ending, and the crash log, each file replaced whole.
    static constexpr const char *settingsFolder = "../../configfs";
    QString configDir;

    EnumAttribute<::GpioFunction> Remote0Function;
    EnumAttribute<::GpioFunction> Remote1Function;
    EnumAttribute<::GpioFunction> Remote2Function;
    EnumAttribute<::GpioFunction> Remote3Function;
    EnumAttribute<::GpioFunction> Remote4Function;
    EnumAttribute<::DateFormat> DateFormat;
    EnumAttribute<::TimeFormat> TimeFormat;
    StringAttribute PresetPathEnding;
    BoolAttribute InfoInstrumentEnabled;
    BoolAttribute Demo;
    BoolAttribute DemoOutput;
    BoolAttribute AppDebug;
    BoolAttribute PaintDebug;
    BoolAttribute HelpDebug;
    BoolAttribute Simulate7inch;
    BoolAttribute AudioLoopbackTest;
    BoolAttribute Aes2SdiTest;
    EnumAttribute<::OutputRouting> OutputRouting;
    EnumAttribute<::ExternalDataSource> ExternalDataSource;
    BoolAttribute LoudnessStandardInfoEnabled;
    BoolAttribute UnitsEnabled;
    EnumAttribute<::OverHoldTime> OverHoldTime;
    EnumAttribute<::DecimalDigits> DecimalDigits;
    NumericAttribute<int> OverResolution;
    NumericAttribute<int> OverSamples;
    EnumAttribute<::OverSensitivity> OverSensitivity;
    EnumAttribute<::ReferenceSamplerate> ReferenceSamplerate;
    EnumAttribute<::ScreenResolution> ScreenResolution;
    EnumAttribute<::ControlbarMode> ControlbarMode;
    EnumAttribute<::GroupTitleMode> GroupTitleMode;
    EnumAttribute<::TruepeakOverSensitivity> TruepeakOverSensitivity;
    EnumAttribute<::ColorScheme> ColorScheme;
    EnumAttribute<::SyncRef> SyncRef;
    EnumAttribute<::MenuLockPin> MenuLockPin;
    BoolAttribute MenuLockInternal;
    BoolAttribute MenuLockExternal;
    BoolAttribute AppBrindlexDisplay;
    BoolAttribute AppSeikoDisplay;
    StringAttribute StartupPreset;
    NumericAttribute<int> DisplayBrightness;
    NumericAttribute<int> TouchSensitivity;
    NumericAttribute<int> BurstAmplitude;
    BoolAttribute Touch;
    BoolAttribute UsePowerOffPreset;
    StringAttribute UID;
    BoolAttribute rotation;
    StringAttribute Language;
    BoolAttribute InternalPreset;
    StringAttribute ipaddr;
    StringAttribute StuderIpAddr;
    StringAttribute netmask;
    StringAttribute nameserver;
    StringAttribute gateway;
    BoolAttribute dhcp;
    BoolAttribute AppVgaStandard;
    StringAttribute AppSerialNumber;
    StringAttribute AppModelNumber;
    StringAttribute FirmwareVersion;
    NumericAttribute<float> MouseAcceleration;
    NumericAttribute<int> MouseAccelerationLimit;
    NumericAttribute<int> DebugRestartCounter;
    NumericAttribute<int> StuderStream;
    NumericAttribute<int> StuderPort;
    BoolAttribute AppIsPx8;
    BoolAttribute Kv5Sdi;
    NumericAttribute<float> ADCcorrectValue0;
    NumericAttribute<float> ADCcorrectValue1;
    NumericAttribute<float> MonitoringOutReference;
    NumericAttribute<float> MonitoringStepSize;
    NumericAttribute<float> MonitoringPowerOnSpl;
    NumericAttribute<float> MonitoringMaximumSplLevel;
    NumericAttribute<float> MonitoringDimLevel;
    NumericAttribute<float> ReactionTime;
    EnumAttribute<::MonitoringFunction> DimFunction;
    EnumAttribute<::MonitoringFunction> MuteFunction;

private:
    // The steps of init, in the file's order.
    void initRemoteInputs();
    void initFormats();
    void initTestSwitches(bool initialBoot);
    void initRouting();
    void initOverDetection();
    void initReferences();
    void initMenuLock();
    void initStartAndTouch(bool initialBoot);
    void initIdentity();
    void initNetwork();
    void initUnitData();
    void initConsoleAndBoard();
    void initAdcCorrections();
    void initMonitoring();
    QByteArray serialize();
    bool writeSettingsFile(const QString &path, const QByteArray &text);
    void checkStartupPreset();
};

extern GlobalConfig globalConfig;

#endif
