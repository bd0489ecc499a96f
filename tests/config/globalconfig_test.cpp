/*
 * Checks the device settings object end to end: init must register the settings in the order,
 * defaults and flag letters of a reference table, then ranges, labels and derived values are
 * checked. Derived values such as frame rate, remote functions, true-peak level, preset location
 * and model name are read against the simulated host state that the bench provides. Most tests
 * build a private GlobalConfig and call init first. The boot-environment copy, the true-peak level
 * and the hardware layer instead read the bench's global instance, so those tests set that
 * instance up before reading it.
 */
#include "settingsbench.h"
#include "settingstable.h"

#include "config/globalconfig.h"
#include "config/globalhardwaresettings.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstring>

// Adds nothing of its own; the host, output capture, file helpers and the global instance all come
// from SettingsBench.
class GlobalConfigTest : public SettingsBench
{
};

namespace {

// Builds one letter per set flag, always in the order F R B E N X I. For example, offAllowed and
// exportable give "FX", whatever order the table lists them in.
QString flagLetters(const Attribute &a)
{
    QString letters;
    const std::pair<bool, char> flags[] = {
        {a.offAllowed, 'F'},      {a.restartOnChange, 'R'}, {a.rebootOnChange, 'B'}, {a.inBootEnvironment, 'E'},
        {a.skipLoad, 'N'},        {a.exportable, 'X'},      {a.importable, 'I'},
    };
    for (const auto &flag : flags) {
        if (flag.first)
            letters += QLatin1Char(flag.second);
    }
    return letters;
}

} // namespace

TEST_F(GlobalConfigTest, InitRegistersTheSettingsInOrderWithFlagsAndDefaults)
{
    GlobalConfig config;
    EXPECT_TRUE(config.getAttributes().empty());
    startCapture();
    config.init(false);
    EXPECT_EQ(stopCapture(), "GlobalConfig::init: initialBoot: 0\n");

    const std::vector<Attribute *> attributes = config.getAttributes();
    // The count must match the table's rows, because the loop below indexes settingsTable by the
    // same position.
    ASSERT_EQ(attributes.size(), 75u);
    for (size_t i = 0; i < attributes.size(); ++i) {
        SCOPED_TRACE(settingsTable[i].key);
        EXPECT_EQ(attributes[i]->key, QLatin1String(settingsTable[i].key));
        EXPECT_EQ(attributes[i]->getAsString(), QLatin1String(settingsTable[i].text));
        // Sort the table's letters into the order of the flags.
        QString expected;
        // The table may list its letters in any order, so they are put into FRBENXI order before
        // comparing; table flags "XF" become "FX".
        for (char c : QByteArray("FRBENXI")) {
            if (std::strchr(settingsTable[i].flags, c))
                expected += QLatin1Char(c);
        }
        EXPECT_EQ(flagLetters(*attributes[i]), expected);
    }
    EXPECT_EQ(config.configDir, QLatin1String("../../configfs"));
    EXPECT_EQ(config.getConfigFilePath(), QLatin1String("../../configfs/global.xml"));
    EXPECT_TRUE(config.touchEnabled);
}

TEST_F(GlobalConfigTest, RangesUnitsAndLabels)
{
    GlobalConfig config;
    config.init(false);
    EXPECT_EQ(config.Simulate7inch.label, QLatin1String("Simulate 7\""));
    EXPECT_EQ(config.ipaddr.label, config.StuderIpAddr.label);
    EXPECT_EQ(config.OverSensitivity.label, config.TruepeakOverSensitivity.label);
    EXPECT_EQ(config.StuderPort.minimum, 1);
    EXPECT_EQ(config.StuderPort.maximum, 65535);
    EXPECT_EQ(config.DisplayBrightness.unit, QLatin1String("%"));
    EXPECT_EQ(config.BurstAmplitude.minimum, -99);
    EXPECT_EQ(config.MonitoringStepSize.minimum, 0.1f);
    // The value starts at negative infinity while the minimum is 54, so init keeps a default that
    // lies outside the range.
    EXPECT_TRUE(std::isinf(config.MonitoringPowerOnSpl.value) && config.MonitoringPowerOnSpl.value < 0);
    EXPECT_TRUE(std::isinf(config.MonitoringPowerOnSpl.defaultValue));
    EXPECT_EQ(config.MonitoringPowerOnSpl.minimum, 54.0f);
    EXPECT_EQ(config.MonitoringMaximumSplLevel.value, 78.0f);
    EXPECT_EQ(config.ReactionTime.unit, QLatin1String("msec"));
}

TEST_F(GlobalConfigTest, InitialBootAndAdcCorrections)
{
    GlobalConfig config;
    startCapture();
    // An initial boot turns Demo on and sets a startup preset; UID and firmware version come from
    // the simulated host.
    config.init(true);
    EXPECT_EQ(stopCapture(), "GlobalConfig::init: initialBoot: 1\n");
    EXPECT_TRUE(config.Demo.value);
    EXPECT_EQ(config.StartupPreset.getValue(), QLatin1String("ALL-DSP-PL1"));
    // Every init hands both hardware corrections a 0.
    EXPECT_EQ(host.adcCorrection[0], 0.0f);
    EXPECT_EQ(host.adcCorrection[1], 0.0f);
    EXPECT_EQ(config.UID.getValue(), QLatin1String("0a1b-2c3d-4e5f"));
    EXPECT_EQ(config.FirmwareVersion.getValue(), QLatin1String("KV5_1.62"));
}

TEST_F(GlobalConfigTest, CopyBootEnvironmentSettingsFromTheGlobalInstance)
{
    // copyBootEnvironmentAttributes reads the global instance, so that instance is initialised and
    // changed first.
    initializedGlobalConfig();
    globalConfig.ipaddr.setValue(QStringLiteral("10.9.8.7"));
    globalConfig.AppDebug.setValue(true);
    globalConfig.AppSerialNumber.setValue(QStringLiteral("123"));
    globalConfig.Language.setValue(QStringLiteral("de"));

    GlobalConfig reset;
    reset.init(false);
    reset.copyBootEnvironmentAttributes();
    EXPECT_EQ(reset.ipaddr.getValue(), QLatin1String("10.9.8.7"));
    EXPECT_TRUE(reset.AppDebug.value);
    EXPECT_EQ(reset.AppSerialNumber.getValue(), QLatin1String("123"));
    // Language is copied neither way, so the fresh object keeps its default "en" while the other
    // three follow the global values.
    EXPECT_EQ(reset.Language.getValue(), QLatin1String("en"));

    globalConfig.TruepeakOverSensitivity.setValue(TruepeakOverSensitivity_3db);
    // getTruepeakOverLevel is static and reads the global setting: 3db gives -3 and 1db gives -1,
    // while 7, a value outside the list, gives 0.
    EXPECT_EQ(GlobalConfig::getTruepeakOverLevel(), -3.0f);
    globalConfig.TruepeakOverSensitivity.setValue(::TruepeakOverSensitivity(7));
    EXPECT_EQ(GlobalConfig::getTruepeakOverLevel(), 0.0f);
    globalConfig.TruepeakOverSensitivity.setValue(TruepeakOverSensitivity_1db);
    EXPECT_EQ(GlobalConfig::getTruepeakOverLevel(), -1.0f);
}

TEST_F(GlobalConfigTest, FrameRateRemoteFunctionsAndPresetLocation)
{
    GlobalConfig config;
    config.init(false);

    struct Case
    {
        bool standard;
        bool kv5Sdi;
        ScreenResolution resolution;
        float rate;
    };
    // A standard mainboard or a Kv5Sdi unit gives 57.74 whatever the resolution. Otherwise the 9
    // inch screen gives 59.950333 and the 7 inch screen gives 59.07954, compared exactly as
    // floats.
    const Case cases[] = {
        {true, false, ScreenResolution9, 57.74f},
        {false, true, ScreenResolution7, 57.74f},
        {false, false, ScreenResolution9, 59.950333f},
        {false, false, ScreenResolution7, 59.07954f},
    };
    for (const Case &testCase : cases) {
        host.standardMainboard = testCase.standard;
        config.Kv5Sdi.setValue(testCase.kv5Sdi);
        config.ScreenResolution.setValue(testCase.resolution);
        EXPECT_EQ(config.getFrameRate(), testCase.rate);
    }

    config.Remote2Function.setValue(GpioFunctionSpecial);
    config.Remote4Function.setValue(GpioFunctionDebug);
    EXPECT_EQ(config.getRemoteFunction(2), GpioFunctionSpecial);
    EXPECT_EQ(config.getRemoteFunction(4), GpioFunctionDebug);
    // The returned value is compared as an int: 0 is GpioFunctionInput, since the item lists
    // number from 0. Indices 5 and -1 also give 0.
    EXPECT_EQ(config.getRemoteFunction(0), GpioFunctionInput);
    EXPECT_EQ(config.getRemoteFunction(5), 0);
    EXPECT_EQ(config.getRemoteFunction(-1), 0);

    // With InternalPreset off, the answer follows the simulated stick: no stick means internal, a
    // stick means not.
    config.InternalPreset.setValue(false);
    host.usbStick = false;
    EXPECT_TRUE(config.isInternalPreset());
    host.usbStick = true;
    EXPECT_FALSE(config.isInternalPreset());
}

// The mapping is read by the load, in the program's working folder, never
// when a settings object is made: the global one is made before main().
TEST_F(GlobalConfigTest, ModelNumberMappingIsReadByTheLoad)
{
    // Parsed as key = value with both sides trimmed and inner spaces collapsed. Lines with no '='
    // or two '=' are skipped, an empty key is kept, and the later of two equal keys wins, giving 4
    // entries: 52736, "12 34", "" and "99".
    writeFile(QStringLiteral("app/oem/mapping.txt"),
              "52736 = KV5   Loudness Meter\n"
              "not a mapping line\n"
              "a=b=c\n"
              "  12   34 =  x   y  \r\n"
              "=empty key\n"
              "99=first\n"
              "99=second\n");
    GlobalConfig config;
    EXPECT_TRUE(config.oemNames.isEmpty());
    config.init(false);
    // Neither construction nor init reads the mapping, only load does.
    EXPECT_TRUE(config.oemNames.isEmpty());
    config.load();
    EXPECT_EQ(config.oemNames.size(), 4);
    EXPECT_EQ(config.oemNames.value(QStringLiteral("12 34")), QLatin1String("x y"));
    EXPECT_EQ(config.oemNames.value(QString()), QLatin1String("empty key"));
    EXPECT_EQ(config.oemNames.value(QStringLiteral("99")), QLatin1String("second"));
    // The default model number maps through the first line. "  12 \t 34 " is simplified to "12 34"
    // before lookup, and the unmapped "1" gives an empty name.
    EXPECT_EQ(config.getOemName(), QLatin1String("KV5 Loudness Meter"));
    config.AppModelNumber.setValue(QStringLiteral("  12 \t 34 "));
    EXPECT_EQ(config.getOemName(), QLatin1String("x y"));
    config.AppModelNumber.setValue(QStringLiteral("1"));
    EXPECT_EQ(config.getOemName(), QString());

    ASSERT_TRUE(QFile::remove(path(QStringLiteral("app/oem/mapping.txt"))));
    GlobalConfig unmapped;
    unmapped.init(false);
    unmapped.load();
    // Without the file, load leaves the mapping empty and every name empty.
    EXPECT_TRUE(unmapped.oemNames.isEmpty());
    EXPECT_EQ(unmapped.getOemName(), QString());
}

TEST_F(GlobalConfigTest, DateAndTimeFormats)
{
    GlobalConfig config;
    config.init(false);
    // The clock is live, so only the shape is checked: YYYY-MM-DD by default, DD.MM.YYYY for
    // German, and HH:MM:SS or a 12-hour form with AM/PM.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$")).match(config.getDateString()).hasMatch());
    config.DateFormat.setValue(DateFormatGerman);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4}$")).match(config.getDateString()).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}$")).match(config.getTimeString()).hasMatch());
    config.TimeFormat.setValue(TimeFormat12);
    const QString twelve = config.getTimeString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^(0\\d|1[0-2]):\\d{2}:\\d{2} (AM|PM)$")).match(twelve).hasMatch())
        << twelve.toStdString();
}

TEST_F(GlobalConfigTest, LanguagesAndBootEnvironmentText)
{
    EXPECT_EQ(GlobalConfig::getAvailableLanguages(), (QStringList{"english", "deutsch"}));
    EXPECT_EQ(GlobalConfig::getAvailableLanguageIds(), (QStringList{"en", "de"}));
    // Any text is accepted except text containing a newline, '=', a carriage return or a NUL; the
    // empty string passes.
    EXPECT_TRUE(GlobalConfig::isValidBootEnvironmentValue(QStringLiteral("192.168.1.1")));
    EXPECT_TRUE(GlobalConfig::isValidBootEnvironmentValue(QString()));
    for (const QString &bad : {QStringLiteral("a\nb"), QStringLiteral("a=b"), QStringLiteral("a\rb"),
                               QString(QLatin1String("a")) + QChar(0)})
        EXPECT_FALSE(GlobalConfig::isValidBootEnvironmentValue(bad));
}

TEST_F(GlobalConfigTest, HardwareLayerReadsTheGlobalSettings)
{
    GlobalConfig &config = initializedGlobalConfig();
    // GlobalHardwareSettings reads the global instance when asked, so values set after
    // construction and not saved are already seen. touch() reads touchEnabled, not the Touch
    // setting.
    GlobalHardwareSettings settings;
    config.rotation.setValue(true);
    config.load();
    config.save(false);
    config.rotation.setValue(false);
    config.Demo.setValue(true);
    config.AudioLoopbackTest.setValue(true);
    config.touchEnabled = false;
    EXPECT_FALSE(settings.rotation());
    EXPECT_TRUE(settings.demo());
    EXPECT_TRUE(settings.audioLoopbackTest());
    EXPECT_FALSE(settings.touch());

    // A new ADC correction is stored in the settings and saved at once.
    startCapture();
    settings.setAdcCorrection(1, -3.5f);
    stopCapture();
    EXPECT_EQ(config.ADCcorrectValue1.value, -3.5f);
    EXPECT_TRUE(readFile(QStringLiteral("configfs/global.xml")).contains("<ADCcorrectValue1>-3.500000</ADCcorrectValue1>"));
    // The boot environment copy holds "key=value" lines, with the correction written to six
    // decimals as in the file.
    const std::vector<std::string> stored = environmentCopy(1);
    EXPECT_NE(std::find(stored.begin(), stored.end(), "ADCcorrectValue1=-3.500000"), stored.end());
    // The save found the pending rotation change and asked for a restart.
    EXPECT_TRUE(host.calls.contains(QStringLiteral("exitApplication")));
    // touchEnabled, cleared by hand above, is on again after the save that the correction
    // triggered.
    EXPECT_TRUE(config.touchEnabled);
}
