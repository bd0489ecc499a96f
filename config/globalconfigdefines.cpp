#include "config/globalconfigdefines.h"

namespace {

const EnumItemRecord<OverSensitivity> overSensitivityTable[] = {
    {OverSensitivityFullScale, "OverSensitivityFullScale", "Full Scale"},
    {OverSensitivityFullScale1Lsb, "OverSensitivityFullScale1Lsb", "Full Scale -1 LSB"},
    {OverSensitivityFullScale2Lsb, "OverSensitivityFullScale2Lsb", "Full Scale -2 LSB"},
    {OverSensitivityLevel01db, "OverSensitivityLevel01db", "-0.1 dBFS"},
    {OverSensitivityLevel05db, "OverSensitivityLevel05db", "-0.5 dBFS"},
    {OverSensitivityLevel10db, "OverSensitivityLevel10db", "-1.0 dBFS"},
    {OverSensitivityLevel20db, "OverSensitivityLevel20db", "-2.0 dBFS"},
    {OverSensitivityLevel30db, "OverSensitivityLevel30db", "-3.0 dBFS"},
};

const EnumItemRecord<MonitoringFunction> monitoringFunctionTable[] = {
    {MonitoringFunctionMomentary, "MonitoringFunctionMomentary", "momentary"},
    {MonitoringFunctionHold, "MonitoringFunctionHold", "hold"},
};

const EnumItemRecord<ReferenceSamplerate> referenceSamplerateTable[] = {
    {ReferenceSamplerate48, "ReferenceSamplerate48", "48 kHz"},
    {ReferenceSamplerate96, "ReferenceSamplerate96", "96 kHz"},
    {ReferenceSamplerate192, "ReferenceSamplerate192", "192 kHz"},
    {ReferenceSamplerate44_1, "ReferenceSamplerate44_1", "44.1 kHz"},
};

const EnumItemRecord<ControlbarMode> controlbarModeTable[] = {
    {ControlbarModePermanent, "ControlbarModePermanent", "permanent"},
    {ControlbarModeTemp, "ControlbarModeTemp", "temp"},
    {ControlbarModeTouchOff, "ControlbarModeTouchOff", "touch off"},
};

const EnumItemRecord<GroupTitleMode> groupTitleModeTable[] = {
    {GroupTitleModePermanent, "GroupTitleModePermanent", "permanent"},
    {GroupTitleModeTemp, "GroupTitleModeTemp", "temp"},
};

const EnumItemRecord<OverHoldTime> overHoldTimeTable[] = {
    {OverHoldTimeTime1, "OverHoldTimeTime1", "1 s"},
    {OverHoldTimeTimeManualReset, "OverHoldTimeTimeManualReset", "manual"},
};

const EnumItemRecord<DecimalDigits> decimalDigitsTable[] = {
    {DecimalDigitsSmall, "DecimalDigitsSmall", "Small"},
    {DecimalDigitsLarge, "DecimalDigitsLarge", "Large"},
};

const EnumItemRecord<TruepeakOverSensitivity> truepeakOverSensitivityTable[] = {
    {TruepeakOverSensitivity_1db, "TruepeakOverSensitivity_1db", "-1.0 dBTP"},
    {TruepeakOverSensitivity_2db, "TruepeakOverSensitivity_2db", "-2.0 dBTP"},
    {TruepeakOverSensitivity_3db, "TruepeakOverSensitivity_3db", "-3.0 dBTP"},
    {TruepeakOverSensitivity_4db, "TruepeakOverSensitivity_4db", "-4.0 dBTP"},
};

const EnumItemRecord<ColorScheme> colorSchemeTable[] = {
    {ColorSchemeDark, "ColorSchemeDark", "Dark"},
    {ColorSchemeBright, "ColorSchemeBright", "Bright"},
};

const EnumItemRecord<SyncRef> syncRefTable[] = {
    {SyncRef1, "SyncRef1", "AES 1a/1b"},
    {SyncRef2, "SyncRef2", "AES 2a/2b"},
    {SyncRef3, "SyncRef3", "AES 3a/3b"},
    {SyncRef4, "SyncRef4", "AES 4a/4b"},
    {SyncRef5, "SyncRef5", "AES 5a/5b"},
    {SyncRef6, "SyncRef6", "AES 6a/6b"},
    {SyncRef7, "SyncRef7", "AES 7a/7b"},
    {SyncRef8, "SyncRef8", "AES 8a/8b"},
    {SyncRefSDI, "SyncRefSDI", "SDI"},
    {SyncRefInternal, "SyncRefInternal", "Internal (48 kHz)"},
    {SyncRefAuto, "SyncRefAuto", "Auto"},
};

// The access codes of the menu lock are fixed: units in the field are
// unlocked with exactly these.
const EnumItemRecord<MenuLockPin> menuLockPinTable[] = {
    {MenuLockPinOff, "MenuLockPinOff", "off"},
    {MenuLockPin5123, "MenuLockPin5123", "5123"},
    {MenuLockPin1442, "MenuLockPin1442", "1442"},
    {MenuLockPin5412, "MenuLockPin5412", "5412"},
    {MenuLockPin5525, "MenuLockPin5525", "5525"},
    {MenuLockPin4455, "MenuLockPin4455", "4455"},
    {MenuLockPin5353, "MenuLockPin5353", "5353"},
    {MenuLockPin5533, "MenuLockPin5533", "5533"},
    {MenuLockPin4545, "MenuLockPin4545", "4545"},
};

const EnumItemRecord<ScreenResolution> screenResolutionTable[] = {
    {ScreenResolution7, "ScreenResolution7", "7 inch"},
    {ScreenResolution9, "ScreenResolution9", "9 inch"},
};

const EnumItemRecord<GpioFunction> gpioFunctionTable[] = {
    {GpioFunctionInput, "GpioFunctionInput", "input"},
    {GpioFunctionOutput, "GpioFunctionOutput", "output"},
    {GpioFunctionSpecial, "GpioFunctionSpecial", "special"},
    {GpioFunctionDebug, "GpioFunctionDebug", "debug"},
};

const EnumItemRecord<TimeFormat> timeFormatTable[] = {
    {TimeFormat24, "TimeFormat24", "HH:MM:SS"},
    {TimeFormat12, "TimeFormat12", "HH:MM:SS AM/PM"},
};

const EnumItemRecord<DateFormat> dateFormatTable[] = {
    {DateFormatEnglish, "DateFormatEnglish", "YYYY-MM-DD"},
    {DateFormatGerman, "DateFormatGerman", "DD.MM.YYYY"},
};

const EnumItemRecord<OutputRouting> outputRoutingTable[] = {
    {OutputRoutingLoopThrough, "OutputRoutingLoopThrough", "AES-3 loop through"},
    {OutputRoutingIndividual, "OutputRoutingIndividual", "individual"},
};

const EnumItemRecord<ExternalDataSource> externalDataSourceTable[] = {
    {ExternalDataSourceNone, "ExternalDataSourceNone", "None"},
    {ExternalDataSourceStuder, "ExternalDataSourceStuder", "Studer"},
};

} // namespace

void initGlobalConfigDefines()
{
    // Once per program: a second call would append every item again.
    static bool built = false;
    if (built)
        return;
    built = true;
    // The items of OverSensitivity carry the context under which their
    // translations are filed, spelling included.
    addEnumItems(overSensitivityTable, "OverSensitivitiy");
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
