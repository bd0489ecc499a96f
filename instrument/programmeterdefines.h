#ifndef INSTRUMENT_PROGRAMMETERDEFINES_H
#define INSTRUMENT_PROGRAMMETERDEFINES_H

// The enumerations of the bar meters. Their item lists are the registry's
// (enumItems<E>()), empty until initProgramMeterDefines runs at start-up.

// How the programme meter arranges its PPM and loudness bars.
enum BarStyle {
    BarStylePpmBar,
    BarStyleLoudBar2xSpot,
    BarStyleLoudBar2xBar,
    BarStyleDual,
    BarStyleTwoBlocksHorizontal,
    BarStyleTwoBlocksVertical
};

// What the numeric read-out shows.
enum NumericType { NumericTypeOff, NumericTypePpm, NumericTypeSpl, NumericTypePpmSpl };

enum IndicatorType { IndicatorTypeOver, IndicatorTypeAlarm };

// How long a peak-hold mark stays before it falls back.
enum PeakholdFallbackTime {
    PeakholdFallbackTimeOff,
    PeakholdFallbackTime1,
    PeakholdFallbackTime2,
    PeakholdFallbackTime4,
    PeakholdFallbackTime10,
    PeakholdFallbackTime20,
    PeakholdFallbackTime30,
    PeakholdFallbackTimeManualReset
};

enum DcFilter { DcFilterOff, DcFilter5, DcFilter10, DcFilter20 };

enum PeakholdIntegrationTime {
    PeakholdIntegrationTimeIntegrationTime,
    PeakholdIntegrationTimeSample
};

enum AlarmHold { AlarmHold1, AlarmHold5, AlarmHoldManualReset };

enum LFEWeightingLevel { LFEWeightingLevelOff, LFEWeightingLevel0, LFEWeightingLevel10 };

// The sum/difference gains of the moving-coil meter: M at -3 or -6 dB.
enum SumDiffMode { SumDiffMode3, SumDiffMode6 };

// Appends the items of the nine lists, list by list; run once by
// initAllDefines before any instrument exists.
void initProgramMeterDefines();

#endif // INSTRUMENT_PROGRAMMETERDEFINES_H
