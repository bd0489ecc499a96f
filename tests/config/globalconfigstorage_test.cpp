/*
 * Checks how GlobalConfig keeps its settings in two stores: the settings file under configfs and a
 * boot environment held as two numbered copies on the board. Each test builds a GlobalConfig on
 * the SettingsBench fixture and always calls init(false) before load(), then changes values and
 * calls save() or testRestartReboot(). Results are checked in the files, in the environment
 * copies, in captured output and debug lines, and in host.calls, where the bench records syncing,
 * exiting and rebooting. restartEnvironment() comes before each fresh object so that it reads what
 * the earlier object stored.
 */
#include "settingsbench.h"
#include "settingstable.h"

#include "support/filesizelimit.h"

#include "config/globalconfig.h"

#include <QDir>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// The variables, in this order, that both environment copies hold after a first start on an empty
// unit. The factory-reset test also uses them as a known unit environment to start from.
const std::vector<std::string> firstStartEnvironment = {
    "AppDebug=0",
    "X=1024",
    "Y=600",
    "AppBrindlexDisplay=0",
    "AppSeikoDisplay=0",
    "ipaddr=192.168.103.254",
    "netmask=255.255.255.0",
    "nameserver=192.168.103.1",
    "gateway=192.168.103.1",
    "dhcp=1",
    "AppVgaStandard=0",
    "AppSerialNumber=0",
    "AppModelNumber=52736",
    "FirmwareVersion=KV5_1.62",
    "AppIsPx8=0",
    "ADCcorrectValue0=0.000000",
    "ADCcorrectValue1=0.000000",
};

// The output without the boot-environment store's own progress lines.
std::string withoutEnvironmentSaves(std::string out)
{
    // Searching again from the start after each erase finds every occurrence, since erasing moves
    // the text that follows; the expected messages are then compared without these lines, however
    // many of them appeared.
    const std::string line = "seaving environments\n";
    for (size_t at = out.find(line); at != std::string::npos; at = out.find(line))
        out.erase(at, line.size());
    return out;
}

// Linear search by key over all attributes; returns the first match, or nullptr when no key
// matches, which callers stop on with ASSERT_NE.
Attribute *attributeOf(GlobalConfig &config, const char *key)
{
    for (Attribute *attribute : config.getAttributes()) {
        if (attribute->key == QLatin1String(key))
            return attribute;
    }
    return nullptr;
}

} // namespace

// Fixture that adds the start and restart sequences on top of the bench's files, environment and
// recorded host calls.
class GlobalConfigStorage : public SettingsBench
{
protected:
    // The settings steps of a program start: defaults, load, the save
    // without applying changes, and the second load.
    void startUnit(GlobalConfig &config)
    {
        config.init(false);
        config.load();
        // save(false) stores both sets of settings but never exits or reboots;
        // SaveRestartsOrRebootsAsDecided shows that only syncFileSystems is called then.
        config.save(false);
        config.load();
    }

    // A restart of the program: a fresh settings object and environment.
    void restartUnit(GlobalConfig &config)
    {
        // The environment is restarted first, so the new object reads the stores as the earlier
        // object left them.
        restartEnvironment();
        startUnit(config);
    }
};

TEST_F(GlobalConfigStorage, FirstStartOnAnEmptyUnitWritesBothStores)
{
    GlobalConfig config;
    startCapture();
    startUnit(config);
    const std::string out = stopCapture();

    // The first start writes exactly the default file, and no other file is left beside it in the
    // folder.
    EXPECT_EQ(readFile(QStringLiteral("configfs/global.xml")), defaultSettingsFile());
    EXPECT_EQ(QDir(path(QStringLiteral("configfs"))).entryList(QDir::Files), QStringList{"global.xml"});

    int serial1 = -1;
    int serial2 = -1;
    // Both copies end with the same content; the serials show the order in which the copies were
    // written.
    EXPECT_EQ(environmentCopy(1, &serial1), firstStartEnvironment);
    EXPECT_EQ(environmentCopy(2, &serial2), firstStartEnvironment);
    // The firmware-version sync saved both copies (serials 1, 2), then the
    // first save of the settings (3, 4).
    EXPECT_EQ(serial1, 4);
    // Copy 2 holds 3 and copy 1 holds 4, so in each save copy 2 is written before copy 1.
    EXPECT_EQ(serial2, 3);

    EXPECT_NE(out.find("GlobalConfig::init: initialBoot: 0\n"), std::string::npos);
    EXPECT_NE(out.find("needsRestart: 0\n"), std::string::npos);
    // The first start only syncs the file systems; neither an exit nor a reboot is requested.
    EXPECT_EQ(host.calls, QStringList{"syncFileSystems"});
    // X=1024 and Y=600 in the environment give ScreenResolution9, as
    // ScreenResolutionLivesInTheScreenSize also shows.
    EXPECT_EQ(config.ScreenResolution.getValue(), ScreenResolution9);
    EXPECT_FALSE(config.needsRestart);
    EXPECT_FALSE(config.needsReboot);
}

TEST_F(GlobalConfigStorage, UnchangedSettingsDoNotRewriteTheBootEnvironment)
{
    {
        GlobalConfig config;
        startUnit(config);
    }
    const QByteArray environmentBefore = readFile(QStringLiteral("board/dev/environment"));
    host.calls.clear();

    GlobalConfig config;
    restartUnit(config);
    // Loading what was just saved leaves nothing changed, so the second start leaves the
    // environment file byte for byte as it was.
    EXPECT_FALSE(config.isChanged());
    EXPECT_EQ(readFile(QStringLiteral("board/dev/environment")), environmentBefore);
    EXPECT_EQ(readFile(QStringLiteral("configfs/global.xml")), defaultSettingsFile());
}

TEST_F(GlobalConfigStorage, ChangedSettingIsStoredAndComesBack)
{
    {
        GlobalConfig config;
        startUnit(config);
        // Writing value directly and calling setValue both count as a change, so isChanged() is
        // true and the save writes both stores.
        config.DisplayBrightness.value = 40;
        config.ipaddr.setValue(QStringLiteral("10.0.0.7"));
        EXPECT_TRUE(config.isChanged());
        config.save(false);
    }
    // The new address is in the boot environment after the save.
    const std::vector<std::string> stored = environmentCopy(1);
    EXPECT_NE(std::find(stored.begin(), stored.end(), "ipaddr=10.0.0.7"), stored.end());
    GlobalConfig config;
    restartUnit(config);
    // After the restart the brightness comes back from the file and the address from the boot
    // environment; LoadReadsTheFileExceptBootEnvironmentAndSkippedSettings shows an address in the
    // file is not taken.
    EXPECT_EQ(config.DisplayBrightness.value, 40);
    EXPECT_EQ(config.ipaddr.getValue(), QLatin1String("10.0.0.7"));
}

TEST_F(GlobalConfigStorage, RestartAndRebootDecisions)
{
    {
        GlobalConfig config;
        startUnit(config);
    }
    struct Case
    {
        const char *change;
        std::function<void(GlobalConfig &)> apply;
        bool restart;
        bool reboot;
    };
    const Case cases[] = {
        {"nothing", [](GlobalConfig &) {}, false, false},
        {"setting without flags", [](GlobalConfig &c) { c.DisplayBrightness.value = 50; }, false, false},
        {"boot-environment setting without flags", [](GlobalConfig &c) { c.ipaddr.setValue("10.1.1.1"); }, false, false},
        {"Language", [](GlobalConfig &c) { c.Language.setValue("de"); }, true, false},
        {"rotation", [](GlobalConfig &c) { c.rotation.setValue(false); }, true, false},
        {"MouseAcceleration", [](GlobalConfig &c) { c.MouseAcceleration.value = 2.5f; }, true, false},
        {"BurstAmplitude", [](GlobalConfig &c) { c.BurstAmplitude.value = -20; }, true, false},
        {"AppDebug in the boot environment", [](GlobalConfig &c) { c.AppDebug.setValue(true); }, true, false},
        {"AppVgaStandard", [](GlobalConfig &c) { c.AppVgaStandard.setValue(true); }, false, true},
        {"ScreenResolution", [](GlobalConfig &c) { c.ScreenResolution.setValue(ScreenResolution7); }, false, true},
        {"restart met before the reboot",
         [](GlobalConfig &c) { c.AppDebug.setValue(true); c.AppSeikoDisplay.setValue(true); }, true, true},
        // A reboot found in the boot environment ends the test before the
        // settings kept only in the file are compared.
        {"reboot ends the test",
         [](GlobalConfig &c) { c.AppVgaStandard.setValue(true); c.Language.setValue("de"); }, false, true},
        {"restart in the file and restart in the environment",
         [](GlobalConfig &c) { c.Touch.setValue(false); c.AppDebug.setValue(true); }, true, false},
    };
    // Nothing is saved inside the loop, so every case starts from the stores the first start
    // wrote, and a fresh object reads them.
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.change);
        restartEnvironment();
        GlobalConfig config;
        config.init(false);
        config.load();
        testCase.apply(config);
        // testRestartReboot() sets needsRestart and needsReboot from the changes made after load,
        // with no save. For example, Language alone gives a restart, but together with
        // AppVgaStandard it gives only the reboot.
        config.testRestartReboot();
        EXPECT_EQ(config.needsRestart, testCase.restart);
        EXPECT_EQ(config.needsReboot, testCase.reboot);
    }
}

TEST_F(GlobalConfigStorage, SaveRestartsOrRebootsAsDecided)
{
    {
        GlobalConfig config;
        startUnit(config);
    }
    struct Case
    {
        const char *change;
        std::function<void(GlobalConfig &)> apply;
        bool applyChanges;
        QStringList calls;
        const char *message;
    };
    const Case cases[] = {
        {"restart", [](GlobalConfig &c) { c.Language.setValue("de"); }, true,
         {"syncFileSystems", "exitApplication"}, "needsRestart: 1\n"},
        {"reboot", [](GlobalConfig &c) { c.AppVgaStandard.setValue(true); }, true,
         {"syncFileSystems", "rebootSystem"}, "needsRestart: 0\n"},
        {"both", [](GlobalConfig &c) { c.AppDebug.setValue(true); c.AppSeikoDisplay.setValue(true); }, true,
         {"syncFileSystems", "rebootSystem", "exitApplication"}, "needsRestart: 1\n"},
        {"not applied", [](GlobalConfig &c) { c.Language.setValue("de"); }, false,
         {"syncFileSystems"}, "needsRestart: 1\n"},
    };
    // Both stores are taken once and written back before each case, so every case saves against
    // the same first-start state.
    const QByteArray file = readFile(QStringLiteral("configfs/global.xml"));
    const QByteArray device = readFile(QStringLiteral("board/dev/environment"));
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.change);
        writeFile(QStringLiteral("configfs/global.xml"), file);
        writeFile(QStringLiteral("board/dev/environment"), device);
        restartEnvironment();
        GlobalConfig config;
        config.init(false);
        config.load();
        testCase.apply(config);
        host.calls.clear();
        startCapture();
        // With applyChanges true, a restart calls exitApplication and a reboot calls rebootSystem,
        // after syncFileSystems; when both are needed the reboot comes first. With false only the
        // sync runs, though the restart is still reported.
        config.save(testCase.applyChanges);
        const std::string out = stopCapture();
        EXPECT_EQ(host.calls, testCase.calls);
        // The message is compared exactly: a reboot alone prints "needsRestart: 0".
        EXPECT_EQ(withoutEnvironmentSaves(out), testCase.message);
    }
}

TEST_F(GlobalConfigStorage, RebootRequestedFromOutsideIsDoneAtTheNextSave)
{
    {
        GlobalConfig config;
        startUnit(config);
        // AppReboot=1 is set from outside the settings object and written to both copies before
        // the restart.
        host.environment->set("AppReboot", "1");
        host.environment->saveBoth();
    }
    host.calls.clear();
    restartEnvironment();
    GlobalConfig config;
    config.init(false);
    config.load();
    config.save(false);
    // The requested reboot runs as the commands "run sync" and "run reboot", not as the
    // rebootSystem call, and even though save(false) was used.
    EXPECT_EQ(host.calls, (QStringList{"syncFileSystems", "run sync", "run reboot"}));
    const std::vector<std::string> stored = environmentCopy(1);
    // The save clears AppReboot to 0 in both copies, so the next save only syncs.
    EXPECT_NE(std::find(stored.begin(), stored.end(), "AppReboot=0"), stored.end());
    EXPECT_EQ(environmentCopy(2), stored);

    host.calls.clear();
    config.save(false);
    EXPECT_EQ(host.calls, QStringList{"syncFileSystems"});
}

TEST_F(GlobalConfigStorage, MissingSettingsFileTakesOnlyTheBootEnvironment)
{
    // No settings file exists here; the environment is the only store load can read.
    writeEnvironment({"ipaddr=10.0.0.5", "X=800", "Y=480", "AppDebug=1", "FirmwareVersion=KV5_1.61",
                      "ADCcorrectValue1=-2.500000"});
    // With a standard mainboard and presets set, the file-only steps would visibly reset
    // Remote0Function and StartupPreset if they ran.
    host.standardMainboard = true;
    host.presets = QStringList{"A", "B"};
    GlobalConfig config;
    config.init(false);
    config.Remote0Function.setValue(GpioFunctionOutput);
    config.StartupPreset.setValue(QStringLiteral("NONE"));
    startCapture();
    config.load();
    stopCapture();

    EXPECT_EQ(config.ipaddr.getValue(), QLatin1String("10.0.0.5"));
    EXPECT_TRUE(config.AppDebug.value);
    // X=800 with Y=480 gives ScreenResolution7.
    EXPECT_EQ(config.ScreenResolution.getValue(), ScreenResolution7);
    // The stored firmware version is replaced by the one the first start writes.
    EXPECT_EQ(config.FirmwareVersion.getValue(), QLatin1String("KV5_1.62"));
    // The ADC correction from the environment reaches the hardware as well as the setting.
    EXPECT_FLOAT_EQ(host.adcCorrection[1], -2.5f);
    EXPECT_FLOAT_EQ(config.ADCcorrectValue1.value, -2.5f);
    // Nothing of the file's steps ran.
    EXPECT_EQ(config.Remote0Function.getValue(), GpioFunctionOutput);
    EXPECT_EQ(config.OutputRouting.getValue(), OutputRoutingLoopThrough);
    EXPECT_EQ(config.StartupPreset.getValue(), QLatin1String("NONE"));
    EXPECT_TRUE(debugLines().filter(QStringLiteral("config file")).isEmpty());
    // The firmware version was brought up to date on the device.
    const std::vector<std::string> stored = environmentCopy(1);
    // The replaced firmware variable is now the last one in copy 1.
    EXPECT_EQ(stored.back(), "FirmwareVersion=KV5_1.62");
}

TEST_F(GlobalConfigStorage, DamagedSettingsFile)
{
    struct Case
    {
        const char *name;
        QByteArray content;
        bool demo;
    };
    const Case cases[] = {
        {"no element at all", "this is not a settings file", false},
        {"empty", "", false},
        {"binary", QByteArray("\x01\xff\x00<\x00>", 6), false},
        {"truncated", "<GlobalConfig>\n\t<Demo>1</Demo>\n\t<Language>d", true},
    };
    host.standardMainboard = true;
    host.presets = QStringList{"A", "B"};
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        writeFile(QStringLiteral("configfs/global.xml"), testCase.content);
        restartEnvironment();
        GlobalConfig config;
        config.init(false);
        // Set to a value the steps after the parse must overwrite; the loop expects it back at
        // GpioFunctionInput.
        config.Remote3Function.setValue(GpioFunctionSpecial);
        startCapture();
        config.load();
        stopCapture();
        EXPECT_EQ(config.Demo.value, testCase.demo);
        EXPECT_EQ(config.Language.getValue(), QLatin1String("en"));
        // The steps after the parse run whether or not it found settings.
        EXPECT_EQ(config.Remote3Function.getValue(), GpioFunctionInput);
        // A damaged file gives OutputRoutingIndividual, while a missing file gives LoopThrough.
        EXPECT_EQ(config.OutputRouting.getValue(), OutputRoutingIndividual);
        // The start preset falls back to the first preset, "A".
        EXPECT_EQ(config.StartupPreset.getValue(), QLatin1String("A"));
    }
}

TEST_F(GlobalConfigStorage, LoadReadsTheFileExceptBootEnvironmentAndSkippedSettings)
{
    // The default file with boot-environment settings, a skipped setting and invalid enum names
    // replaced.
    QByteArray file = defaultSettingsFile();
    file.replace("<ipaddr>192.168.103.254</ipaddr>", "<ipaddr>1.2.3.4</ipaddr>");
    file.replace("<AppSerialNumber>0</AppSerialNumber>", "<AppSerialNumber>77</AppSerialNumber>");
    file.replace("<UID>0a1b-2c3d-4e5f</UID>", "<UID>stored-id</UID>");
    file.replace("<Language>en</Language>", "<Language>de</Language>");
    file.replace("<Remote1Function>GpioFunctionInput</Remote1Function>",
                 "<Remote1Function>GpioFunctionDebug</Remote1Function>");
    file.replace("<SyncRef>SyncRefAuto</SyncRef>", "<SyncRef>SyncRefUnknown</SyncRef>");
    writeFile(QStringLiteral("configfs/global.xml"), file);

    GlobalConfig config;
    config.init(false);
    startCapture();
    config.load();
    stopCapture();
    // ipaddr and AppSerialNumber are boot-environment settings, so their values in the file are
    // ignored.
    EXPECT_EQ(config.ipaddr.getValue(), QLatin1String("192.168.103.254"));
    EXPECT_EQ(config.AppSerialNumber.getValue(), QLatin1String("0"));
    // UID and Language are read from the file.
    EXPECT_EQ(config.UID.getValue(), QLatin1String("stored-id"));
    EXPECT_EQ(config.Language.getValue(), QLatin1String("de"));
    // GpioFunctionDebug is not accepted for Remote1Function, which stays GpioFunctionInput.
    EXPECT_EQ(config.Remote1Function.getValue(), GpioFunctionInput);
    // An unknown enum name yields SyncRef1.
    EXPECT_EQ(config.SyncRef.getValue(), SyncRef1);
    EXPECT_EQ(config.OutputRouting.getValue(), OutputRoutingLoopThrough);
    // Reading an existing file leaves a "config file" debug line, which the missing-file test
    // shows is absent.
    EXPECT_FALSE(debugLines().filter(QStringLiteral("config file")).isEmpty());
}

TEST_F(GlobalConfigStorage, StartPresetIsCheckedAgainstThePresets)
{
    struct Case
    {
        QStringList presets;
        const char *stored;
        const char *expected;
        bool replaced;
    };
    // A list of only "DEFAULT", or no presets at all, keeps any stored name with no check. With
    // presets the match is case-sensitive: "b" against {"A","B"} is replaced by the first preset
    // "A", and "GONE" against {"DEFAULT","A"} by "DEFAULT".
    const Case cases[] = {
        {{"DEFAULT"}, "GONE", "GONE", false},
        {{}, "GONE", "GONE", false},
        {{"A", "B"}, "B", "B", false},
        {{"A", "B"}, "b", "A", true},
        {{"A", "B"}, "GONE", "A", true},
        {{"DEFAULT", "A"}, "GONE", "DEFAULT", true},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.stored);
        QByteArray file = defaultSettingsFile();
        file.replace("<StartupPreset></StartupPreset>",
                     QByteArray("<StartupPreset>") + testCase.stored + "</StartupPreset>");
        writeFile(QStringLiteral("configfs/global.xml"), file);
        host.presets = testCase.presets;
        restartEnvironment();
        GlobalConfig config;
        config.init(false);
        startCapture();
        config.load();
        stopCapture();
        EXPECT_EQ(config.getStartupPreset(), QLatin1String(testCase.expected));
        // Only a replacement prints the "preset 0 ist startpreset" line.
        EXPECT_EQ(!debugLines().filter(QStringLiteral("preset 0 ist startpreset")).isEmpty(), testCase.replaced);
    }

    // The walk is reported name by name up to the start preset.
    host.presets = QStringList{"A", "B", "C"};
    QByteArray file = defaultSettingsFile();
    file.replace("<StartupPreset></StartupPreset>", "<StartupPreset>B</StartupPreset>");
    writeFile(QStringLiteral("configfs/global.xml"), file);
    restartEnvironment();
    GlobalConfig config;
    config.init(false);
    startCapture();
    config.load();
    stopCapture();
    const QStringList lines = debugLines();
    // Exactly five lines: the walk stops at "B", so "C" is never reported.
    ASSERT_EQ(lines.size(), 5) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines[0].startsWith(QLatin1String("config file : ")));
    EXPECT_TRUE(lines[0].endsWith(QLatin1String("\"../../configfs/global.xml\"")));
    EXPECT_EQ(lines[1].simplified(), QLatin1String("found size 3"));
    EXPECT_EQ(lines[2].simplified(), QLatin1String("found preset \"A\""));
    EXPECT_EQ(lines[3].simplified(), QLatin1String("found preset \"B\""));
    EXPECT_EQ(lines[4].simplified(), QLatin1String("found start preset \"B\""));
}

// The settings that become one file or folder name of a path (the start
// preset, the language folder, the preset folder) are used only when they are
// one safe name. A value from the settings file that is not gives the
// setting's default, with a warning, and stays stored as it was.
TEST_F(GlobalConfigStorage, SettingsThatNameFilesAreUsedOnlyAsSingleNames)
{
    struct Case
    {
        const char *key;
        const char *stored;
        const char *used;
    };
    const Case cases[] = {
        {"StartupPreset", "MY PRESET", "MY PRESET"},
        {"StartupPreset", "../../../etc/passwd", ""},
        {"StartupPreset", "A/B", ""},
        {"StartupPreset", "..", ""},
        {"Language", "de", "de"},
        {"Language", "../../../etc/passwd", "en"},
        {"Language", "/etc", "en"},
        {"PresetPathEnding", "live", "live"},
        {"PresetPathEnding", "../../../etc/passwd", "preset"},
        {"PresetPathEnding", "a/..", "preset"},
        {"PresetPathEnding", "live\tset", "preset"},
        {"Language", "de\x1b", "en"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored);
        const QByteArray key(c.key);
        QByteArray file = defaultSettingsFile();
        // The value begins after "<", the key and ">": for Language (8 characters) start is the
        // tag's index plus 10.
        const int start = file.indexOf("<" + key + ">") + key.size() + 2;
        // Replaces only the text between the opening and closing tag with the case's value.
        file.replace(start, file.indexOf("</" + key + ">") - start, c.stored);
        writeFile(QStringLiteral("configfs/global.xml"), file);
        restartEnvironment();
        GlobalConfig config;
        config.init(false);
        config.load();
        StringAttribute *setting = nullptr;
        for (Attribute *attribute : config.getAttributes()) {
            // The last attribute with the key wins; dynamic_cast gives null for one that is not a
            // StringAttribute, and the assert below stops the case.
            if (attribute->key == QLatin1String(c.key))
                setting = dynamic_cast<StringAttribute *>(attribute);
        }
        ASSERT_NE(setting, nullptr);

        startCapture();
        const QString used = config.pathComponent(*setting);
        const QString startPreset = config.getStartupPreset();
        const std::string out = stopCapture();
        EXPECT_EQ(used, QLatin1String(c.used));
        if (setting == &config.StartupPreset) {
            EXPECT_EQ(startPreset, QLatin1String(c.used));
        }
        // A value counts as refused when the used name differs from the stored one; "MY PRESET"
        // keeps its space with no warning, but a tab is refused.
        const bool refused = std::strcmp(c.stored, c.used) != 0;
        // A refusal puts the warning first in the output, starting with "warning: " and the key.
        EXPECT_EQ(out.rfind("warning: " + std::string(c.key), 0) == 0, refused) << out;
        // pathComponent changes only what is used; the setting keeps the stored text.
        EXPECT_EQ(setting->getValue(), QLatin1String(c.stored));
        config.save(false);
        // The refused value is saved back unchanged, so the file is byte for byte the one written
        // above.
        EXPECT_EQ(readFile(QStringLiteral("configfs/global.xml")), file);
    }

    GlobalConfig config;
    config.init(false);
    // An embedded NUL character is refused too.
    config.Language.setValue(QStringLiteral("de") + QChar(0));
    startCapture();
    EXPECT_EQ(config.pathComponent(config.Language), QLatin1String("en"));
    EXPECT_EQ(stopCapture().rfind("warning: Language", 0), 0u);

    // A name longer than a file name may be.
    config.PresetPathEnding.setValue(QString(256, QLatin1Char('p')));
    startCapture();
    EXPECT_EQ(config.pathComponent(config.PresetPathEnding), QLatin1String("preset"));
    EXPECT_EQ(stopCapture().rfind("warning: PresetPathEnding", 0), 0u);
    // 255 characters is accepted unchanged; 256 falls back to the default.
    config.PresetPathEnding.setValue(QString(255, QLatin1Char('p')));
    EXPECT_EQ(config.pathComponent(config.PresetPathEnding).size(), 255);
}

TEST_F(GlobalConfigStorage, FailedWriteKeepsTheOldSettingsFile)
{
    {
        GlobalConfig config;
        startUnit(config);
    }
    const QByteArray before = readFile(QStringLiteral("configfs/global.xml"));

    GlobalConfig config;
    restartUnit(config);
    // A full disk: the new settings file cannot be written completely (the
    // boot environment, written first, still fits).
    config.PresetPathEnding.setValue(QString(0x50000, QLatin1Char('p')));
    host.calls.clear();

    std::string out;
    {
        // The limit holds only within this block, so the reads below are not limited.
        const FileSizeLimit fullDisk(0x48000);
        startCapture();
        config.save(true);
        out = stopCapture();
    }

    // The write fails with "File too large", and save reports both the kept file and the failed
    // save.
    EXPECT_EQ(withoutEnvironmentSaves(out), "warning: \"../../configfs/global.xml\" not written (write: File too "
                                            "large): the file stays as it was\ncan't save global config file\n");
    // The old file is kept as it was, and no second or partial file is left in the folder.
    EXPECT_EQ(readFile(QStringLiteral("configfs/global.xml")), before);
    EXPECT_EQ(QDir(path(QStringLiteral("configfs"))).entryList(QDir::Files), QStringList{"global.xml"});
    // A failed save stops before syncing, exiting or rebooting, though save(true) was called.
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(GlobalConfigStorage, SettingsFolderMissing)
{
    // Load and save run with no settings folder at all.
    ASSERT_TRUE(QDir(path(QStringLiteral("configfs"))).removeRecursively());
    GlobalConfig config;
    config.init(false);
    config.load();
    config.Language.setValue(QStringLiteral("de"));
    const std::vector<std::string> environment = environmentCopy(1);
    startCapture();
    config.save(true);
    const std::string out = stopCapture();
    EXPECT_EQ(withoutEnvironmentSaves(out), "warning: \"../../configfs/global.xml\" not written (open: No such file "
                                            "or directory): the file stays as it was\ncan't save global config file\n");
    // The boot environment is written only after the file, so it stays as
    // it was too; nothing restarts.
    EXPECT_EQ(environmentCopy(1), environment);
    EXPECT_NE(environment, firstStartEnvironment);
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(GlobalConfigStorage, ScreenResolutionLivesInTheScreenSize)
{
    struct Case
    {
        std::vector<std::string> environment;
        int expected;
    };
    // Only X=800 with Y=480 gives ScreenResolution7; X alone, swapped values, or a
    // ScreenResolution variable in the environment all give ScreenResolution9.
    const Case cases[] = {
        {{}, ScreenResolution9},
        {{"X=800", "Y=480"}, ScreenResolution7},
        {{"X=800"}, ScreenResolution9},
        {{"X=1024", "Y=600"}, ScreenResolution9},
        {{"X=480", "Y=800"}, ScreenResolution9},
        {{"ScreenResolution=ScreenResolution7"}, ScreenResolution9},
    };
    for (const Case &testCase : cases) {
        writeEnvironment(testCase.environment);
        restartEnvironment();
        GlobalConfig config;
        config.init(false);
        config.load();
        EXPECT_EQ(config.ScreenResolution.getValue(), testCase.expected);
    }

    writeEnvironment({"X=800", "Y=480"});
    restartEnvironment();
    GlobalConfig config;
    config.init(false);
    config.load();
    // ScreenResolution9 is stored as X=1024 and Y=600, never as a variable of its own.
    config.ScreenResolution.setValue(ScreenResolution9);
    config.save(false);
    const std::vector<std::string> stored = environmentCopy(1);
    EXPECT_NE(std::find(stored.begin(), stored.end(), "X=1024"), stored.end());
    EXPECT_NE(std::find(stored.begin(), stored.end(), "Y=600"), stored.end());
    for (const std::string &variable : stored)
        EXPECT_NE(variable.rfind("ScreenResolution=", 0), 0u) << variable;
}

// The factory reset of the debug menu: defaults everywhere except the
// boot-environment settings of the running unit, debug mode off.
TEST_F(GlobalConfigStorage, FactoryResetKeepsTheUnitsBootEnvironmentSettings)
{
    // The global instance may hold values of earlier tests: the unit's boot
    // environment sets all of its boot-environment settings.
    writeEnvironment(firstStartEnvironment);
    // The shared instance is loaded and saved so its stores match the environment just written
    // before the values below change.
    GlobalConfig &running = initializedGlobalConfig();
    running.load();
    running.save(false);
    running.ipaddr.setValue(QStringLiteral("10.0.0.9"));
    running.AppSerialNumber.setValue(QStringLiteral("4711"));
    running.AppDebug.setValue(true);
    running.Language.setValue(QStringLiteral("de"));
    running.save(false);

    {
        GlobalConfig reset;
        reset.init(false);
        // Takes the boot-environment settings of the running unit, so ipaddr and AppSerialNumber
        // come from the running instance while Language returns to its default.
        reset.copyBootEnvironmentAttributes();
        reset.AppDebug.setValue(false);
        reset.Demo.setValue(false);
        reset.save(false);
    }
    // The expected file is the default one with only the two boot-environment values changed;
    // Language "de" and AppDebug do not carry over.
    QByteArray expected = defaultSettingsFile();
    expected.replace("<ipaddr>192.168.103.254</ipaddr>", "<ipaddr>10.0.0.9</ipaddr>");
    expected.replace("<AppSerialNumber>0</AppSerialNumber>", "<AppSerialNumber>4711</AppSerialNumber>");
    EXPECT_EQ(readFile(QStringLiteral("configfs/global.xml")).toStdString(), expected.toStdString());
    const std::vector<std::string> stored = environmentCopy(1);
    for (const char *variable : {"ipaddr=10.0.0.9", "AppSerialNumber=4711", "AppDebug=0"})
        EXPECT_NE(std::find(stored.begin(), stored.end(), variable), stored.end()) << variable;
}

// A number in the settings file is held to its setting's range; a float
// setting refuses what is not a finite number and keeps its value, except
// "-inf" ("off") where the setting may be switched off. Each change is
// reported.
TEST_F(GlobalConfigStorage, StoredNumbersAreHeldToTheirRange)
{
    struct Case
    {
        const char *key;
        const char *stored;
        const char *value;
        bool warned;
    };
    // Integers are clamped to the range: 2147483647 becomes 100 and -7 becomes 10 for
    // DisplayBrightness. MouseAcceleration clamps 9.5 to 3, but refuses nan, both infinities and
    // 1e39 (beyond float), keeping 2. Floats print with six decimals.
    const Case cases[] = {
        {"DisplayBrightness", "2147483647", "100", true},
        {"DisplayBrightness", "-7", "10", true},
        {"DisplayBrightness", "55", "55", false},
        {"BurstAmplitude", "100", "0", true},
        {"BurstAmplitude", "-1000", "-99", true},
        {"StuderPort", "70000", "65535", true},
        {"MouseAcceleration", "9.5", "3.000000", true},
        {"MouseAcceleration", "nan", "2.000000", true},
        {"MouseAcceleration", "inf", "2.000000", true},
        {"MouseAcceleration", "-inf", "2.000000", true},
        {"MouseAcceleration", "1e39", "2.000000", true},
        {"MonitoringMaximumSplLevel", "-inf", "-inf", false},
        {"MonitoringMaximumSplLevel", "100", "84.000000", true},
        {"MonitoringMaximumSplLevel", "nan", "78.000000", true},
        {"MonitoringPowerOnSpl", "60", "60.000000", false},
        {"ReactionTime", "-5", "0.000000", true},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(std::string(testCase.key) + " " + testCase.stored);
        writeFile(QStringLiteral("configfs/global.xml"), settingsFileWith(testCase.key, testCase.stored));
        restartEnvironment();
        GlobalConfig config;
        config.init(false);
        startCapture();
        config.load();
        stopCapture();
        Attribute *attribute = attributeOf(config, testCase.key);
        ASSERT_NE(attribute, nullptr);
        EXPECT_EQ(attribute->getAsString(), QLatin1String(testCase.value));
        // Each changed value gives exactly one "setting <key>:" debug line; a value taken as
        // stored gives none.
        const QStringList warnings = debugLines().filter(QStringLiteral("setting ") + testCase.key + ":");
        EXPECT_EQ(warnings.size(), testCase.warned ? 1 : 0) << debugLines().join('|').toStdString();
    }
}

// Numbers from the boot environment take the same way; the ADC corrections
// reach the hardware as the settings hold them.
TEST_F(GlobalConfigStorage, BootEnvironmentNumbersAreHeldToTheirRange)
{
    // Neither the stored nan nor 5000 is taken as it stands.
    writeEnvironment({"ADCcorrectValue0=nan", "ADCcorrectValue1=5000"});
    restartEnvironment();
    GlobalConfig config;
    config.init(false);
    startCapture();
    config.load();
    stopCapture();
    // nan leaves the correction at 0, and 5000 is clamped to 1000.
    EXPECT_EQ(config.ADCcorrectValue0.value, 0.0f);
    EXPECT_EQ(config.ADCcorrectValue1.value, 1000.0f);
    // The hardware receives the held values, not the stored ones.
    EXPECT_EQ(host.adcCorrection[0], 0.0f);
    EXPECT_EQ(host.adcCorrection[1], 1000.0f);
}
