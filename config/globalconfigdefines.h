#ifndef CONFIG_GLOBALCONFIGDEFINES_H
#define CONFIG_GLOBALCONFIGDEFINES_H

#include "datamodel/enumitems.h"

// The enumeration types of the device settings. The numbers are what the
// rest of the program tests; the item names are what global.xml stores.

enum OverSensitivity {
    OverSensitivityFullScale,
    OverSensitivityFullScale1Lsb,
    OverSensitivityFullScale2Lsb,
    OverSensitivityLevel01db,
    OverSensitivityLevel05db,
    OverSensitivityLevel10db,
    OverSensitivityLevel20db,
    OverSensitivityLevel30db
};

enum MonitoringFunction { MonitoringFunctionMomentary, MonitoringFunctionHold };

enum ReferenceSamplerate {
    ReferenceSamplerate48,
    ReferenceSamplerate96,
    ReferenceSamplerate192,
    ReferenceSamplerate44_1
};

enum ControlbarMode { ControlbarModePermanent, ControlbarModeTemp, ControlbarModeTouchOff };

enum GroupTitleMode { GroupTitleModePermanent, GroupTitleModeTemp };

enum OverHoldTime { OverHoldTimeTime1, OverHoldTimeTimeManualReset };

enum DecimalDigits { DecimalDigitsSmall, DecimalDigitsLarge };

enum TruepeakOverSensitivity {
    TruepeakOverSensitivity_1db,
    TruepeakOverSensitivity_2db,
    TruepeakOverSensitivity_3db,
    TruepeakOverSensitivity_4db
};

enum ColorScheme { ColorSchemeDark, ColorSchemeBright };

enum SyncRef {
    SyncRef1,
    SyncRef2,
    SyncRef3,
    SyncRef4,
    SyncRef5,
    SyncRef6,
    SyncRef7,
    SyncRef8,
    SyncRefSDI,
    SyncRefInternal,
    SyncRefAuto
};

// Item 0 switches the menu lock off; items 1 to 8 each carry a fixed
// four-digit access code (see the item table).
enum MenuLockPin {
    MenuLockPinOff,
    MenuLockPin5123,
    MenuLockPin1442,
    MenuLockPin5412,
    MenuLockPin5525,
    MenuLockPin4455,
    MenuLockPin5353,
    MenuLockPin5533,
    MenuLockPin4545
};

enum ScreenResolution { ScreenResolution7, ScreenResolution9 };

enum GpioFunction { GpioFunctionInput, GpioFunctionOutput, GpioFunctionSpecial, GpioFunctionDebug };

enum TimeFormat { TimeFormat24, TimeFormat12 };

enum DateFormat { DateFormatEnglish, DateFormatGerman };

enum OutputRouting { OutputRoutingLoopThrough, OutputRoutingIndividual };

enum ExternalDataSource { ExternalDataSourceNone, ExternalDataSourceStuder };

// Their item lists are the registry's: enumItems<SyncRef>() and so on, empty
// until initGlobalConfigDefines runs.

// Appends the items of the seventeen device-settings enumerations to their
// lists, in this order: OverSensitivity, MonitoringFunction,
// ReferenceSamplerate, ControlbarMode, GroupTitleMode, OverHoldTime,
// DecimalDigits, TruepeakOverSensitivity, ColorScheme, SyncRef, MenuLockPin,
// ScreenResolution, GpioFunction, TimeFormat, DateFormat, OutputRouting,
// ExternalDataSource, on the first call (start-up's initAllDefines); later
// calls leave them as they are.
void initGlobalConfigDefines();

#endif
