/*
 * Lists, for each enumerated setting type, its items as records of enumerator, key text and a
 * label marked for translation, and hands every list once to addEnumItems under the type's name.
 * The tables sit in an unnamed namespace, so initGlobalConfigDefines is the only way in; nothing
 * else reaches them directly. Its once-only guard makes repeated calls harmless, so callers need
 * not track whether the items are already registered. Each key text spells its enumerator exactly
 * as it is named in code.
 */
#include "config/globalconfigdefines.h"

namespace {

// Each record holds the enumerator, its key text and its label. QT_TRANSLATE_NOOP only marks the
// label for extraction under the given context and yields the same literal at run time, so the
// label is translated where it is shown, not here. There are eight items: three full-scale
// thresholds counted in LSB below full scale, then five dBFS levels.
const EnumItemRecord<OverSensitivity> overSensitivityTable[] = {
    {OverSensitivityFullScale, "OverSensitivityFullScale", QT_TRANSLATE_NOOP("SettingsOverSensitivitiy", "Full Scale")},
    {OverSensitivityFullScale1Lsb, "OverSensitivityFullScale1Lsb",
     QT_TRANSLATE_NOOP("SettingsOverSensitivitiy", "Full Scale -1 LSB")},
    {OverSensitivityFullScale2Lsb, "OverSensitivityFullScale2Lsb",
     QT_TRANSLATE_NOOP("SettingsOverSensitivitiy", "Full Scale -2 LSB")},
    {OverSensitivityLevel01db, "OverSensitivityLevel01db", QT_TRANSLATE_NOOP("SettingsOverSensitivitiy", "-0.1 dBFS")},
    {OverSensitivityLevel05db, "OverSensitivityLevel05db", QT_TRANSLATE_NOOP("SettingsOverSensitivitiy", "-0.5 dBFS")},
    {OverSensitivityLevel10db, "OverSensitivityLevel10db", QT_TRANSLATE_NOOP("SettingsOverSensitivitiy", "-1.0 dBFS")},
    {OverSensitivityLevel20db, "OverSensitivityLevel20db", QT_TRANSLATE_NOOP("SettingsOverSensitivitiy", "-2.0 dBFS")},
    {OverSensitivityLevel30db, "OverSensitivityLevel30db", QT_TRANSLATE_NOOP("SettingsOverSensitivitiy", "-3.0 dBFS")},
};

// The item type of both DimFunction and MuteFunction in GlobalConfig.
const EnumItemRecord<MonitoringFunction> monitoringFunctionTable[] = {
    {MonitoringFunctionMomentary, "MonitoringFunctionMomentary",
     QT_TRANSLATE_NOOP("SettingsMonitoringFunction", "momentary")},
    {MonitoringFunctionHold, "MonitoringFunctionHold", QT_TRANSLATE_NOOP("SettingsMonitoringFunction", "hold")},
};

// 44.1 kHz comes last, after 192 kHz. The order of the records, not the rate, is the order in
// which addEnumItems receives them, so inserting a rate elsewhere changes that sequence.
const EnumItemRecord<ReferenceSamplerate> referenceSamplerateTable[] = {
    {ReferenceSamplerate48, "ReferenceSamplerate48", QT_TRANSLATE_NOOP("SettingsReferenceSamplerate", "48 kHz")},
    {ReferenceSamplerate96, "ReferenceSamplerate96", QT_TRANSLATE_NOOP("SettingsReferenceSamplerate", "96 kHz")},
    {ReferenceSamplerate192, "ReferenceSamplerate192", QT_TRANSLATE_NOOP("SettingsReferenceSamplerate", "192 kHz")},
    {ReferenceSamplerate44_1, "ReferenceSamplerate44_1", QT_TRANSLATE_NOOP("SettingsReferenceSamplerate", "44.1 kHz")},
};

// Of these, only Permanent keeps the bars up by itself, as isControlbarPermanent describes. On a
// mainboard where a touch cannot pop the bars up, they stay up whichever mode is chosen here.
const EnumItemRecord<ControlbarMode> controlbarModeTable[] = {
    {ControlbarModePermanent, "ControlbarModePermanent", QT_TRANSLATE_NOOP("SettingsControlbarMode", "permanent")},
    {ControlbarModeTemp, "ControlbarModeTemp", QT_TRANSLATE_NOOP("SettingsControlbarMode", "temp")},
    {ControlbarModeTouchOff, "ControlbarModeTouchOff", QT_TRANSLATE_NOOP("SettingsControlbarMode", "touch off")},
};

const EnumItemRecord<GroupTitleMode> groupTitleModeTable[] = {
    {GroupTitleModePermanent, "GroupTitleModePermanent", QT_TRANSLATE_NOOP("SettingsGroupTitleMode", "permanent")},
    {GroupTitleModeTemp, "GroupTitleModeTemp", QT_TRANSLATE_NOOP("SettingsGroupTitleMode", "temp")},
};

// Two choices only: a fixed one-second hold, or a hold until it is reset by hand.
const EnumItemRecord<OverHoldTime> overHoldTimeTable[] = {
    {OverHoldTimeTime1, "OverHoldTimeTime1", QT_TRANSLATE_NOOP("SettingsOverHoldTime", "1 s")},
    {OverHoldTimeTimeManualReset, "OverHoldTimeTimeManualReset", QT_TRANSLATE_NOOP("SettingsOverHoldTime", "manual")},
};

const EnumItemRecord<DecimalDigits> decimalDigitsTable[] = {
    {DecimalDigitsSmall, "DecimalDigitsSmall", QT_TRANSLATE_NOOP("SettingsDecimalDigits", "Small")},
    {DecimalDigitsLarge, "DecimalDigitsLarge", QT_TRANSLATE_NOOP("SettingsDecimalDigits", "Large")},
};

// Four true-peak thresholds one dB apart, from -1.0 to -4.0 dBTP. The underscore in each
// enumerator name appears in its key text as well.
const EnumItemRecord<TruepeakOverSensitivity> truepeakOverSensitivityTable[] = {
    {TruepeakOverSensitivity_1db, "TruepeakOverSensitivity_1db",
     QT_TRANSLATE_NOOP("SettingsTruepeakOverSensitivity", "-1.0 dBTP")},
    {TruepeakOverSensitivity_2db, "TruepeakOverSensitivity_2db",
     QT_TRANSLATE_NOOP("SettingsTruepeakOverSensitivity", "-2.0 dBTP")},
    {TruepeakOverSensitivity_3db, "TruepeakOverSensitivity_3db",
     QT_TRANSLATE_NOOP("SettingsTruepeakOverSensitivity", "-3.0 dBTP")},
    {TruepeakOverSensitivity_4db, "TruepeakOverSensitivity_4db",
     QT_TRANSLATE_NOOP("SettingsTruepeakOverSensitivity", "-4.0 dBTP")},
};

const EnumItemRecord<ColorScheme> colorSchemeTable[] = {
    {ColorSchemeDark, "ColorSchemeDark", QT_TRANSLATE_NOOP("SettingsColorScheme", "Dark")},
    {ColorSchemeBright, "ColorSchemeBright", QT_TRANSLATE_NOOP("SettingsColorScheme", "Bright")},
};

// Eleven sources: the eight AES input pairs 1 to 8, SDI, the internal clock at 48 kHz, and Auto.
// The labels name each pair as a/b, while the keys number only the pair.
const EnumItemRecord<SyncRef> syncRefTable[] = {
    {SyncRef1, "SyncRef1", QT_TRANSLATE_NOOP("SettingsSyncRef", "AES 1a/1b")},
    {SyncRef2, "SyncRef2", QT_TRANSLATE_NOOP("SettingsSyncRef", "AES 2a/2b")},
    {SyncRef3, "SyncRef3", QT_TRANSLATE_NOOP("SettingsSyncRef", "AES 3a/3b")},
    {SyncRef4, "SyncRef4", QT_TRANSLATE_NOOP("SettingsSyncRef", "AES 4a/4b")},
    {SyncRef5, "SyncRef5", QT_TRANSLATE_NOOP("SettingsSyncRef", "AES 5a/5b")},
    {SyncRef6, "SyncRef6", QT_TRANSLATE_NOOP("SettingsSyncRef", "AES 6a/6b")},
    {SyncRef7, "SyncRef7", QT_TRANSLATE_NOOP("SettingsSyncRef", "AES 7a/7b")},
    {SyncRef8, "SyncRef8", QT_TRANSLATE_NOOP("SettingsSyncRef", "AES 8a/8b")},
    {SyncRefSDI, "SyncRefSDI", QT_TRANSLATE_NOOP("SettingsSyncRef", "SDI")},
    {SyncRefInternal, "SyncRefInternal", QT_TRANSLATE_NOOP("SettingsSyncRef", "Internal (48 kHz)")},
    {SyncRefAuto, "SyncRefAuto", QT_TRANSLATE_NOOP("SettingsSyncRef", "Auto")},
};

// The access codes of the menu lock are fixed: units in the field are
// unlocked with exactly these.
const EnumItemRecord<MenuLockPin> menuLockPinTable[] = {
    {MenuLockPinOff, "MenuLockPinOff", QT_TRANSLATE_NOOP("SettingsMenuLockPin", "off")},
    {MenuLockPin5123, "MenuLockPin5123", QT_TRANSLATE_NOOP("SettingsMenuLockPin", "5123")},
    {MenuLockPin1442, "MenuLockPin1442", QT_TRANSLATE_NOOP("SettingsMenuLockPin", "1442")},
    {MenuLockPin5412, "MenuLockPin5412", QT_TRANSLATE_NOOP("SettingsMenuLockPin", "5412")},
    {MenuLockPin5525, "MenuLockPin5525", QT_TRANSLATE_NOOP("SettingsMenuLockPin", "5525")},
    {MenuLockPin4455, "MenuLockPin4455", QT_TRANSLATE_NOOP("SettingsMenuLockPin", "4455")},
    {MenuLockPin5353, "MenuLockPin5353", QT_TRANSLATE_NOOP("SettingsMenuLockPin", "5353")},
    {MenuLockPin5533, "MenuLockPin5533", QT_TRANSLATE_NOOP("SettingsMenuLockPin", "5533")},
    {MenuLockPin4545, "MenuLockPin4545", QT_TRANSLATE_NOOP("SettingsMenuLockPin", "4545")},
};

// Two panel sizes, 7 and 9 inch, chosen through the ScreenResolution setting.
const EnumItemRecord<ScreenResolution> screenResolutionTable[] = {
    {ScreenResolution7, "ScreenResolution7", QT_TRANSLATE_NOOP("SettingsScreenResolution", "7 inch")},
    {ScreenResolution9, "ScreenResolution9", QT_TRANSLATE_NOOP("SettingsScreenResolution", "9 inch")},
};

// The item type shared by the five remote inputs, Remote0Function to Remote4Function.
const EnumItemRecord<GpioFunction> gpioFunctionTable[] = {
    {GpioFunctionInput, "GpioFunctionInput", QT_TRANSLATE_NOOP("SettingsGpioFunction", "input")},
    {GpioFunctionOutput, "GpioFunctionOutput", QT_TRANSLATE_NOOP("SettingsGpioFunction", "output")},
    {GpioFunctionSpecial, "GpioFunctionSpecial", QT_TRANSLATE_NOOP("SettingsGpioFunction", "special")},
    {GpioFunctionDebug, "GpioFunctionDebug", QT_TRANSLATE_NOOP("SettingsGpioFunction", "debug")},
};

// Each label shows the pattern its format gives: 24-hour, or 12-hour with AM/PM.
const EnumItemRecord<TimeFormat> timeFormatTable[] = {
    {TimeFormat24, "TimeFormat24", QT_TRANSLATE_NOOP("SettingsTimeFormat", "HH:MM:SS")},
    {TimeFormat12, "TimeFormat12", QT_TRANSLATE_NOOP("SettingsTimeFormat", "HH:MM:SS AM/PM")},
};

// The labels give the actual layout, which the key names do not: the English format puts the year
// first with dashes, the German one puts the day first with dots.
const EnumItemRecord<DateFormat> dateFormatTable[] = {
    {DateFormatEnglish, "DateFormatEnglish", QT_TRANSLATE_NOOP("SettingsDateFormat", "YYYY-MM-DD")},
    {DateFormatGerman, "DateFormatGerman", QT_TRANSLATE_NOOP("SettingsDateFormat", "DD.MM.YYYY")},
};

// Two routings, labelled AES-3 loop through and individual.
const EnumItemRecord<OutputRouting> outputRoutingTable[] = {
    {OutputRoutingLoopThrough, "OutputRoutingLoopThrough",
     QT_TRANSLATE_NOOP("SettingsOutputRouting", "AES-3 loop through")},
    {OutputRoutingIndividual, "OutputRoutingIndividual", QT_TRANSLATE_NOOP("SettingsOutputRouting", "individual")},
};

// Two sources: None or Studer.
const EnumItemRecord<ExternalDataSource> externalDataSourceTable[] = {
    {ExternalDataSourceNone, "ExternalDataSourceNone", QT_TRANSLATE_NOOP("SettingsExternalDataSource", "None")},
    {ExternalDataSourceStuder, "ExternalDataSourceStuder", QT_TRANSLATE_NOOP("SettingsExternalDataSource", "Studer")},
};

} // namespace

// Registers all seventeen tables, each under the bare type name, while the translation contexts
// inside the tables carry a Settings prefix.
void initGlobalConfigDefines()
{
    // Once per program: a second call would append every item again.
    static bool built = false;
    if (built)
        return;
    // The flag is set before any table is added, so a call that re-enters during registration
    // returns at once instead of adding the items twice.
    built = true;
    // The items of OverSensitivity carry the context under which their
    // translations are filed, spelling included.
    addEnumItems(overSensitivityTable, "OverSensitivitiy");
    // From here on, each type name is its table's translation context without the Settings prefix.
    addEnumItems(monitoringFunctionTable, "MonitoringFunction");
    addEnumItems(referenceSamplerateTable, "ReferenceSamplerate");
    addEnumItems(controlbarModeTable, "ControlbarMode");
    addEnumItems(groupTitleModeTable, "GroupTitleMode");
    addEnumItems(overHoldTimeTable, "OverHoldTime");
    addEnumItems(decimalDigitsTable, "DecimalDigits");
    addEnumItems(truepeakOverSensitivityTable, "TruepeakOverSensitivity");
    addEnumItems(colorSchemeTable, "ColorScheme");
    addEnumItems(syncRefTable, "SyncRef");
    addEnumItems(menuLockPinTable, "MenuLockPin");
    addEnumItems(screenResolutionTable, "ScreenResolution");
    addEnumItems(gpioFunctionTable, "GpioFunction");
    addEnumItems(timeFormatTable, "TimeFormat");
    addEnumItems(dateFormatTable, "DateFormat");
    addEnumItems(outputRoutingTable, "OutputRouting");
    addEnumItems(externalDataSourceTable, "ExternalDataSource");
}
