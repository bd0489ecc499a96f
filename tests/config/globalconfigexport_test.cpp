#include "settingsbench.h"
#include "settingstable.h"

#include "config/globalconfig.h"
#include "platform/systempath.h"
#include "support/filetext.h"
#include "support/linkchain.h"
#include "support/tempfolder.h"

#include <QDir>

#include <algorithm>
#include <cstring>

class GlobalConfigExport : public SettingsBench
{
protected:
    void SetUp() override
    {
        SettingsBench::SetUp();
        config.reset(new GlobalConfig);
        // A unit that has been started once.
        config->init(false);
        config->load();
        config->save(false);
        config->load();
        host.calls.clear();
    }
    void TearDown() override
    {
        config.reset();
        SettingsBench::TearDown();
    }

    QByteArray importFile(const QByteArray &elements) const
    {
        return "<GlobalConfig>\n\t<SoftwareVersion>KV5_0.1</SoftwareVersion>\n" + elements + "</GlobalConfig>\n";
    }

    std::unique_ptr<GlobalConfig> config;
};

TEST_F(GlobalConfigExport, ExportFileHoldsIdentityAndExportedSettings)
{
    config->Demo.setValue(true);
    config->AppSerialNumber.setValue(QStringLiteral("4711"));
    config->TouchSensitivity.value = 55;
    startCapture();
    config->saveGlobalExport(QStringLiteral("/usb/a/zav/global-preset.xml"));
    const std::string out = stopCapture();

    QByteArray expected("<GlobalConfig>\n"
                        "\t<SoftwareVersion>KV5_1.62</SoftwareVersion>\n"
                        "\t<HardwareID>0a1b-2c3d-4e5f</HardwareID>\n"
                        "\t<EthernetMAC>00:50:c2:aa:bb:cc</EthernetMAC>\n");
    for (const SettingRow &row : settingsTable) {
        if (!std::strchr(row.flags, 'X'))
            continue;
        QByteArray text = row.text;
        if (QByteArray(row.key) == "Demo")
            text = "1";
        if (QByteArray(row.key) == "AppSerialNumber")
            text = "4711";
        expected += QByteArray("\t<") + row.key + ">" + text + "</" + row.key + ">\n";
    }
    expected += "</GlobalConfig>\n";
    EXPECT_EQ(readFile(QStringLiteral("board/usb/a/zav/global-preset.xml")), expected);
    EXPECT_EQ(out, "saveGlobalExport: /usb/a/zav/global-preset.xml\n");
    EXPECT_EQ(host.calls, QStringList{"syncFileSystems"});
}

TEST_F(GlobalConfigExport, ExportThatCannotBeWritten)
{
    // A file where the export folder should be.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("board/usb/a"))));
    writeFile(QStringLiteral("board/usb/a/zav"), "not a folder");
    startCapture();
    config->saveGlobalExport(QStringLiteral("/usb/a/zav/global-preset.xml"));
    const std::string out = stopCapture();
    EXPECT_EQ(out, "saveGlobalExport: /usb/a/zav/global-preset.xml\nwarning: \""
                       + SystemPath::map("/usb/a/zav/global-preset.xml")
                       + "\" not written (open: Not a directory): the file stays as it was\n"
                         "can't save global config file\n");
    EXPECT_TRUE(host.calls.isEmpty());
}

// A stick folder that leads through more links than the kernel follows, or
// through a loop, is refused like one that cannot be written or read: the
// export writes nothing at the end of the chain and the import reads nothing
// from there.
TEST_F(GlobalConfigExport, StickFolderBehindTooManyLinksIsRefused)
{
    TempFolder outside;
    const std::string planted = outside.path("global-preset.xml");
    ::writeFile(planted, importFile("\t<Demo>1</Demo>\n").toStdString());
    makeLinkChain(path(QStringLiteral("board/usb/a/zav")).toStdString(), 45, outside.dir());
    makeLinkChain(path(QStringLiteral("board/usb/b/zav")).toStdString(), 2, "zav");
    for (const char *file : {"/usb/a/zav/global-preset.xml", "/usb/b/zav/global-preset.xml"}) {
        SCOPED_TRACE(file);
        const QString name = QString::fromLatin1(file);
        startCapture();
        config->saveGlobalExport(name);
        EXPECT_EQ(stopCapture(), "saveGlobalExport: " + std::string(file) + "\ncan't save global config file");
        EXPECT_TRUE(host.calls.isEmpty());
        EXPECT_TRUE(config->loadGlobalImport(name).isEmpty());
        EXPECT_FALSE(config->Demo.value);
    }
    EXPECT_EQ(::readFile(planted), importFile("\t<Demo>1</Demo>\n").toStdString());
}

TEST_F(GlobalConfigExport, ImportTakesOnlyImportableSettings)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("board/usb/b/zav"))));
    writeFile(QStringLiteral("board/usb/b/zav/global-preset.xml"),
              importFile("\t<Demo>1</Demo>\n"
                         "\t<AppSerialNumber>99</AppSerialNumber>\n"
                         "\t<AppIsPx8>1</AppIsPx8>\n"
                         "\t<TouchSensitivity>150</TouchSensitivity>\n"
                         "\t<ColorScheme>ColorSchemeBright</ColorScheme>\n"
                         "\t<ipaddr>10.1.1.1</ipaddr>\n"
                         "\t<dhcp>0</dhcp>\n"
                         "\t<Language>de</Language>\n"
                         "\t<StuderPort>65535</StuderPort>\n"
                         "\t<MenuLockPin>MenuLockPin5533</MenuLockPin>\n"
                         "\t<StartupPreset>MY PRESET</StartupPreset>\n"
                         "\t<AppVgaStandard>1</AppVgaStandard>\n"));
    startCapture();
    const QStringList rejected = config->loadGlobalImport(QStringLiteral("/usb/b/zav/global-preset.xml"));
    const std::string out = stopCapture();
    EXPECT_EQ(out, "loadGlobalImport: /usb/b/zav/global-preset.xml\n");
    EXPECT_TRUE(rejected.isEmpty());

    EXPECT_TRUE(config->Demo.value);
    EXPECT_EQ(config->ipaddr.getValue(), QLatin1String("10.1.1.1"));
    EXPECT_FALSE(config->dhcp.value);
    EXPECT_EQ(config->Language.getValue(), QLatin1String("de"));
    EXPECT_EQ(config->StuderPort.value, 65535);
    EXPECT_EQ(config->MenuLockPin.getValue(), MenuLockPin5533);
    EXPECT_EQ(config->StartupPreset.getValue(), QLatin1String("MY PRESET"));
    EXPECT_TRUE(config->AppVgaStandard.value);
    // Exported but never imported, or neither.
    EXPECT_EQ(config->AppSerialNumber.getValue(), QLatin1String("0"));
    EXPECT_FALSE(config->AppIsPx8.value);
    EXPECT_EQ(config->TouchSensitivity.value, 20);
    EXPECT_EQ(config->ColorScheme.getValue(), ColorSchemeDark);

    // The menu then saves without applying: the imported network settings
    // reach the boot environment, and the external VGA mode asks for a reboot.
    config->save(false);
    EXPECT_TRUE(config->needsReboot);
    const std::vector<std::string> stored = environmentCopy(1);
    EXPECT_NE(std::find(stored.begin(), stored.end(), "ipaddr=10.1.1.1"), stored.end());
    EXPECT_NE(std::find(stored.begin(), stored.end(), "dhcp=0"), stored.end());
    EXPECT_NE(std::find(stored.begin(), stored.end(), "AppVgaStandard=1"), stored.end());
}

TEST_F(GlobalConfigExport, ImportRejectsInvalidValuesAndKeepsTheOldOnes)
{
    struct Case
    {
        const char *key;
        const char *text;
        // The element as the file holds it, where it is not <key>text</key>.
        const char *element = nullptr;
    };
    const Case cases[] = {
        {"ipaddr", "192.168.01.1"},
        {"ipaddr", "192.168.1.256"},
        {"ipaddr", "10.0.0.1\nbootcmd=run evil"},
        {"netmask", "255.255.255"},
        {"nameserver", "a.b.c.d"},
        {"gateway", "192.168..1"},
        {"StuderIpAddr", "192.168.1.-1"},
        {"Language", "fr"},
        {"Language", "../../tmp"},
        {"StuderPort", "0"},
        {"StuderPort", "65536"},
        {"StuderPort", "12abc"},
        {"StuderPort", ""},
        {"StartupPreset", "../../configfs/global"},
        {"StartupPreset", "A/B"},
        // Values no setting of the kind holds: an on/off setting is "1" or
        // "0", a choice one of its item names, a number a whole number text.
        {"Touch", "2"},
        {"Touch", "true"},
        {"Touch", ""},
        {"dhcp", "7"},
        {"Demo", "01"},
        {"AppVgaStandard", " 1"},
        {"SyncRef", "SyncRef9"},
        {"SyncRef", ""},
        {"MenuLockPin", "menulockpin5533"},
        {"OverSamples", "4x"},
        {"OverSamples", ""},
        {"StuderStream", "99999999999"},
        {"MouseAccelerationLimit", "5.5"},
        {"MouseAcceleration", "fast"},
        {"MouseAcceleration", "nan"},
        {"MouseAcceleration", "-inf"},
        {"MouseAcceleration", ""},
        // An element that holds no value, but elements of its own.
        {"Touch", "<On>1</On>", "\t<Touch><On>1</On></Touch>\n"},
        {"Language", "<de/>", "\t<Language><de/></Language>\n"},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(std::string(testCase.key) + " " + testCase.text);
        restartEnvironment();
        GlobalConfig imported;
        imported.init(false);
        imported.load();
        Attribute *attribute = nullptr;
        for (Attribute *a : imported.getAttributes()) {
            if (a->key == QLatin1String(testCase.key))
                attribute = a;
        }
        ASSERT_NE(attribute, nullptr);
        const QString before = attribute->getAsString();

        const QByteArray element = testCase.element ? QByteArray(testCase.element)
                                                    : QByteArray("\t<") + testCase.key + ">" + testCase.text + "</"
                                                          + testCase.key + ">\n";
        writeFile(QStringLiteral("board/import.xml"),
                  importFile(element + "\t<DisplayBrightness>33</DisplayBrightness>\n"));
        startCapture();
        const QStringList rejected = imported.loadGlobalImport(QStringLiteral("/import.xml"));
        const std::string out = stopCapture();

        EXPECT_EQ(rejected, QStringList{QLatin1String(testCase.key)});
        EXPECT_EQ(attribute->getAsString(), before);
        EXPECT_NE(out.find(std::string(testCase.key) + " rejected"), std::string::npos) << out;
        // The other values of the file are taken.
        EXPECT_EQ(imported.DisplayBrightness.value, 33);
    }
}

// Imported numbers are held to their setting's range like stored ones; a
// float that is not a finite number is refused and the old value kept.
TEST_F(GlobalConfigExport, ImportedNumbersAreHeldToTheirRange)
{
    writeFile(QStringLiteral("board/import.xml"),
              importFile("\t<DisplayBrightness>2147483647</DisplayBrightness>\n"
                         "\t<OverSamples>-3</OverSamples>\n"
                         "\t<MouseAcceleration>nan</MouseAcceleration>\n"
                         "\t<MouseAccelerationLimit>11</MouseAccelerationLimit>\n"));
    startCapture();
    config->loadGlobalImport(QStringLiteral("/import.xml"));
    stopCapture();
    EXPECT_EQ(config->DisplayBrightness.value, 100);
    EXPECT_EQ(config->OverSamples.value, 1);
    EXPECT_EQ(config->MouseAcceleration.value, 2.0f);
    EXPECT_EQ(config->MouseAccelerationLimit.value, 10);
}

// Only values the file holds are checked: a setting it leaves out is not
// reported, even when its live value would not pass the import's check.
TEST_F(GlobalConfigExport, SettingsMissingFromTheImportAreNotReported)
{
    config->Language.setValue(QStringLiteral("fr"));
    config->StuderPort.value = 0;
    writeFile(QStringLiteral("board/import.xml"), importFile("\t<DisplayBrightness>33</DisplayBrightness>\n"));
    startCapture();
    const QStringList rejected = config->loadGlobalImport(QStringLiteral("/import.xml"));
    const std::string out = stopCapture();
    EXPECT_TRUE(rejected.isEmpty()) << rejected.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(out, "loadGlobalImport: /import.xml\n");
    EXPECT_EQ(config->DisplayBrightness.value, 33);
    EXPECT_EQ(config->Language.getValue(), QLatin1String("fr"));
}

// A file is taken only when it is read whole and is a system preset: one
// cut short (an export cut inside an element), damaged, holding text before
// or after its settings, or another kind of settings file (a preset under
// the system preset's name) gives no setting at all, not those before the
// cut or those of the same name, and the settings file and the boot
// environment stay as they were.
TEST_F(GlobalConfigExport, ImportOfAMissingUnreadableCutOrForeignFileChangesNothing)
{
    config->save(false);
    ASSERT_TRUE(config->saveGlobalExport(QStringLiteral("/whole.xml")));
    const QByteArray whole = readFile(QStringLiteral("board/whole.xml"));
    ASSERT_GT(whole.size(), 700);
    const QByteArray brighter = QByteArray(whole).replace(
        QByteArray("<DisplayBrightness>") + QByteArray::number(config->DisplayBrightness.value),
        "<DisplayBrightness>55");
    ASSERT_NE(brighter, whole);
    const QByteArray settings = readFile(QStringLiteral("configfs/global.xml"));
    const std::vector<std::string> environment[] = {environmentCopy(1), environmentCopy(2)};
    const struct
    {
        const char *file;
        QByteArray text;
        GlobalConfig::ImportOutcome outcome;
    } cases[] = {
        {"/missing.xml", QByteArray(), GlobalConfig::ImportOutcome::Unreadable},
        {"/garbage.xml", "no settings here", GlobalConfig::ImportOutcome::Damaged},
        {"/cut.xml", brighter.left(700), GlobalConfig::ImportOutcome::Damaged},
        {"/open.xml", brighter.left(brighter.lastIndexOf("</")), GlobalConfig::ImportOutcome::Damaged},
        {"/broken.xml", "<Config><broken", GlobalConfig::ImportOutcome::Damaged},
        {"/two.xml", brighter + "<GlobalConfig/>\n", GlobalConfig::ImportOutcome::Damaged},
        {"/led.xml", "garbage text here " + brighter, GlobalConfig::ImportOutcome::Damaged},
        {"/closed.xml", "<GlobalConfig/>\n" + brighter, GlobalConfig::ImportOutcome::Damaged},
        {"/trailed.xml", brighter + "garbage text here\n", GlobalConfig::ImportOutcome::Damaged},
        {"/preset.xml",
         "<Config>\n\t<Info>\n\t\t<ConfigVersion>1</ConfigVersion>\n\t</Info>\n"
         "\t<DisplayBrightness>55</DisplayBrightness>\n</Config>\n",
         GlobalConfig::ImportOutcome::NotSystemPreset},
        {"/renamed.xml", QByteArray(brighter).replace("GlobalConfig>", "Config>"),
         GlobalConfig::ImportOutcome::NotSystemPreset},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        if (!c.text.isNull())
            writeFile(QStringLiteral("board") + QLatin1String(c.file), c.text);
        QStringList rejected;
        startCapture();
        EXPECT_EQ(config->importGlobalPreset(QString::fromLatin1(c.file), &rejected), c.outcome);
        const std::string out = stopCapture();
        EXPECT_TRUE(rejected.isEmpty());
        EXPECT_EQ(out.rfind(std::string("loadGlobalImport: ") + c.file + "\n", 0), 0u) << out;
        EXPECT_FALSE(config->isChanged());
        EXPECT_NE(config->DisplayBrightness.value, 55);
        EXPECT_EQ(readFile(QStringLiteral("configfs/global.xml")), settings);
        EXPECT_EQ(environmentCopy(1), environment[0]);
        EXPECT_EQ(environmentCopy(2), environment[1]);
    }
    writeFile(QStringLiteral("board/whole.xml"), brighter);
    QStringList rejected;
    startCapture();
    EXPECT_EQ(config->importGlobalPreset(QStringLiteral("/whole.xml"), &rejected),
              GlobalConfig::ImportOutcome::Stored);
    stopCapture();
    EXPECT_EQ(config->DisplayBrightness.value, 55);
}

// An imported value that is no value of its setting keeps the stored one,
// in the settings file and the boot environment alike, and the import,
// stored with what it did take, names it: touch stays on, DHCP stays on.
TEST_F(GlobalConfigExport, AValueThatIsNoValueOfItsSettingKeepsTheStoredOne)
{
    config->save(false);
    ASSERT_TRUE(config->Touch.value);
    ASSERT_TRUE(config->dhcp.value);
    writeFile(QStringLiteral("board/import.xml"), importFile("\t<Touch>2</Touch>\n"
                                                               "\t<dhcp>7</dhcp>\n"
                                                               "\t<DisplayBrightness>33</DisplayBrightness>\n"));
    QStringList rejected;
    startCapture();
    EXPECT_EQ(config->importGlobalPreset(QStringLiteral("/import.xml"), &rejected),
              GlobalConfig::ImportOutcome::Stored);
    const std::string out = stopCapture();
    EXPECT_EQ(rejected, (QStringList{"Touch", "dhcp"}));
    EXPECT_NE(out.find("loadGlobalImport: Touch rejected: \"2\"\n"), std::string::npos) << out;
    EXPECT_TRUE(config->Touch.value);
    EXPECT_TRUE(config->touchEnabled);
    EXPECT_TRUE(config->dhcp.value);
    const QByteArray stored = readFile(QStringLiteral("configfs/global.xml"));
    EXPECT_TRUE(stored.contains("<Touch>1</Touch>")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("<DisplayBrightness>33</DisplayBrightness>")) << stored.toStdString();
    for (int copy : {1, 2}) {
        const std::vector<std::string> environment = environmentCopy(copy);
        EXPECT_EQ(std::find(environment.begin(), environment.end(), "dhcp=0"), environment.end()) << copy;
    }
}

TEST_F(GlobalConfigExport, ExportReadsBackAsImport)
{
    config->Language.setValue(QStringLiteral("de"));
    config->SyncRef.setValue(SyncRef3);
    config->MouseAcceleration.value = 1.5f;
    config->gateway.setValue(QStringLiteral("10.0.0.1"));
    config->saveGlobalExport(QStringLiteral("/usb/c/zav/global-preset.xml"));

    restartEnvironment();
    GlobalConfig other;
    other.init(false);
    EXPECT_TRUE(other.loadGlobalImport(QStringLiteral("/usb/c/zav/global-preset.xml")).isEmpty());
    EXPECT_EQ(other.Language.getValue(), QLatin1String("de"));
    EXPECT_EQ(other.SyncRef.getValue(), SyncRef3);
    EXPECT_FLOAT_EQ(other.MouseAcceleration.value, 1.5f);
    EXPECT_EQ(other.gateway.getValue(), QLatin1String("10.0.0.1"));
}

// The import stores what it takes over, or leaves the unit as it was: on a
// full disk the settings file cannot be written, and every setting goes back
// to the value it had (a change made before and not yet saved stays made),
// with the settings file and the boot environment untouched, so that the
// next start sees no part of the file. With room again the same file is
// taken over and stored.
TEST_F(GlobalConfigExport, AnImportIsStoredWholeOrChangesNothing)
{
    const QString stick = QStringLiteral("/usb/a/zav/global-preset.xml");
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("board/usb/a/zav"))));
    writeFile(QStringLiteral("board/usb/a/zav/global-preset.xml"),
              importFile("\t<Language>de</Language>\n"
                         "\t<DisplayBrightness>50</DisplayBrightness>\n"
                         "\t<MenuLockPin>MenuLockPin5533</MenuLockPin>\n"
                         "\t<MouseAcceleration>1.5</MouseAcceleration>\n"
                         "\t<ipaddr>10.1.1.1</ipaddr>\n"));
    config->Demo.setValue(true);
    std::vector<std::string> before;
    for (Attribute *attribute : config->getAttributes())
        before.push_back(attribute->getAsString().toStdString());
    const QByteArray settings = readFile(QStringLiteral("configfs/global.xml"));
    const std::vector<std::string> environment[] = {environmentCopy(1), environmentCopy(2)};

    knob("disk.fail", "write");
    QStringList rejected;
    startCapture();
    EXPECT_EQ(config->importGlobalPreset(stick, &rejected), GlobalConfig::ImportOutcome::NotStored);
    stopCapture();
    const std::vector<Attribute *> attributes = config->getAttributes();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(attributes[i]->getAsString().toStdString(), before[i]) << attributes[i]->key.toStdString();
    EXPECT_EQ(readFile(QStringLiteral("configfs/global.xml")), settings);
    EXPECT_EQ(environmentCopy(1), environment[0]);
    EXPECT_EQ(environmentCopy(2), environment[1]);
    EXPECT_TRUE(host.calls.isEmpty()) << host.calls.join(QLatin1Char(' ')).toStdString();

    knob("disk.fail", "");
    startCapture();
    EXPECT_EQ(config->importGlobalPreset(stick, &rejected), GlobalConfig::ImportOutcome::Stored);
    stopCapture();
    EXPECT_TRUE(rejected.isEmpty());
    EXPECT_EQ(config->Language.getValue(), QLatin1String("de"));
    EXPECT_EQ(config->DisplayBrightness.value, 50);
    EXPECT_EQ(config->MenuLockPin.getValue(), MenuLockPin5533);
    EXPECT_TRUE(config->Demo.value);
    const QByteArray stored = readFile(QStringLiteral("configfs/global.xml"));
    for (const char *element : {"<Language>de<", "<DisplayBrightness>50<", "<MenuLockPin>MenuLockPin5533<",
                                "<MouseAcceleration>1.500000<", "<Demo>1<"})
        EXPECT_TRUE(stored.contains(element)) << element;
    // The save writes the copy that was not the newer one.
    const std::vector<std::string> written = environmentCopy(1) != environment[0] ? environmentCopy(1)
                                                                                  : environmentCopy(2);
    EXPECT_NE(std::find(written.begin(), written.end(), "ipaddr=10.1.1.1"), written.end());
}
