/*
 * Holds the 75 settings a new unit stores, one row per key with its stored text and a short code
 * string, and turns them into global.xml text. defaultSettingsFile writes one tab-indented element
 * per row, in table order, inside a GlobalConfig root. settingsFileWith starts from that text and
 * swaps the content of a single element, so tests can vary one setting while every other element
 * keeps its default.
 */
#include "settingstable.h"

// Row order sets element order in the generated file. An empty text, as for StartupPreset, still
// yields an element that has no content.
const SettingRow settingsTable[75] = {
    {"Remote0Function", "GpioFunctionInput", ""},
    {"Remote1Function", "GpioFunctionInput", ""},
    {"Remote2Function", "GpioFunctionInput", ""},
    {"Remote3Function", "GpioFunctionInput", ""},
    {"Remote4Function", "GpioFunctionInput", ""},
    {"DateFormat", "DateFormatEnglish", ""},
    {"TimeFormat", "TimeFormat24", "XI"},
    {"PresetPathEnding", "preset", ""},
    {"InfoInstrumentEnabled", "1", ""},
    {"Demo", "0", "XI"},
    {"DemoOutput", "0", ""},
    {"AppDebug", "0", "REN"},
    {"PaintDebug", "0", ""},
    {"HelpDebug", "0", ""},
    {"Simulate7inch", "0", "R"},
    {"AudioLoopbackTest", "0", ""},
    {"Aes2SdiTest", "0", "R"},
    {"OutputRouting", "OutputRoutingLoopThrough", "XI"},
    {"ExternalDataSource", "ExternalDataSourceNone", "XI"},
    {"LoudnessStandardInfoEnabled", "1", "XI"},
    {"UnitsEnabled", "1", "XI"},
    {"OverHoldTime", "OverHoldTimeTime1", "XI"},
    {"DecimalDigits", "DecimalDigitsSmall", "XI"},
    {"OverResolution", "16", "XI"},
    {"OverSamples", "4", "XI"},
    {"OverSensitivity", "OverSensitivityFullScale", "XI"},
    {"ReferenceSamplerate", "ReferenceSamplerate48", ""},
    {"ScreenResolution", "ScreenResolution9", "BE"},
    {"ControlbarMode", "ControlbarModeTemp", "XI"},
    {"GroupTitleMode", "GroupTitleModeTemp", "XI"},
    {"TruepeakOverSensitivity", "TruepeakOverSensitivity_1db", "XI"},
    {"ColorScheme", "ColorSchemeDark", ""},
    {"SyncRef", "SyncRefAuto", "XI"},
    {"MenuLockPin", "MenuLockPinOff", "XI"},
    {"MenuLockInternal", "0", ""},
    {"MenuLockExternal", "0", ""},
    {"AppBrindlexDisplay", "0", "BE"},
    {"AppSeikoDisplay", "0", "BE"},
    {"StartupPreset", "", "XI"},
    {"DisplayBrightness", "90", "XI"},
    {"TouchSensitivity", "20", ""},
    {"BurstAmplitude", "-21", "R"},
    {"Touch", "1", "RXI"},
    {"UsePowerOffPreset", "1", ""},
    {"UID", "0a1b-2c3d-4e5f", ""},
    {"rotation", "1", "R"},
    {"Language", "en", "RXI"},
    {"InternalPreset", "1", ""},
    {"ipaddr", "192.168.103.254", "EXI"},
    {"StuderIpAddr", "192.168.103.100", "XI"},
    {"netmask", "255.255.255.0", "EXI"},
    {"nameserver", "192.168.103.1", "EXI"},
    {"gateway", "192.168.103.1", "EXI"},
    {"dhcp", "1", "EXI"},
    {"AppVgaStandard", "0", "BEXI"},
    {"AppSerialNumber", "0", "ENX"},
    {"AppModelNumber", "52736", "E"},
    {"FirmwareVersion", "KV5_1.62", "EN"},
    {"MouseAcceleration", "2.000000", "RXI"},
    {"MouseAccelerationLimit", "5", "RXI"},
    {"DebugRestartCounter", "0", ""},
    {"StuderStream", "1", "XI"},
    {"StuderPort", "7600", "XI"},
    {"AppIsPx8", "0", "EX"},
    {"Kv5Sdi", "0", ""},
    {"ADCcorrectValue0", "0.000000", "EN"},
    {"ADCcorrectValue1", "0.000000", "EN"},
    {"MonitoringOutReference", "0.000000", ""},
    {"MonitoringStepSize", "1.000000", ""},
    {"MonitoringPowerOnSpl", "-inf", "F"},
    {"MonitoringMaximumSplLevel", "78.000000", "F"},
    {"MonitoringDimLevel", "-20.000000", ""},
    {"ReactionTime", "100.000000", ""},
    {"DimFunction", "MonitoringFunctionMomentary", ""},
    {"MuteFunction", "MonitoringFunctionHold", ""},
};

QByteArray defaultSettingsFile()
{
    QByteArray text("<GlobalConfig>\n");
    for (const SettingRow &row : settingsTable)
        text += QByteArray("\t<") + row.key + ">" + row.text + "</" + row.key + ">\n";
    text += "</GlobalConfig>\n";
    return text;
}
// global.xml of a new unit with one stored text replaced.
QByteArray settingsFileWith(const char *key, const QByteArray &text)
{
    QByteArray file = defaultSettingsFile();
    for (const SettingRow &row : settingsTable) {
        // The key is compared byte for byte, so case matters. A key missing from the table matches
        // no row, and the default file is returned unchanged.
        if (QByteArray(row.key) == key) {
            const QByteArray open = QByteArray("<") + key + ">";
            const QByteArray close = QByteArray("</") + key + ">";
            // The search text is rebuilt from the row's default, so it matches the exact element
            // that defaultSettingsFile wrote. For example, key "DisplayBrightness" with text "50"
            // turns "<DisplayBrightness>90</DisplayBrightness>" into
            // "<DisplayBrightness>50</DisplayBrightness>". An empty text gives
            // "<DisplayBrightness></DisplayBrightness>".
            file.replace(open + row.text + close, open + text + close);
        }
    }
    return file;
}

