/*
 * Fills the registry's item lists for the nine programme-meter enumerations, each record pairing a
 * value with its key name and display text. The lists keep array order, and the offers read them
 * in that order: getPossibleNumericTypes returns every NumericType item as listed, and
 * getPossibleBarStyles walks the BarStyle items, so reordering a record reorders the menu choices.
 */
#include "instrument/programmeterdefines.h"

#include "datamodel/enumitems.h"

namespace {

// BarStylePpmBar is offered only for groups with an SPL loudness type, and a classic bar design
// offers just the two split styles.
const EnumItemRecord<BarStyle> barStyleItems[] = {
    {BarStylePpmBar, "BarStylePpmBar", "PPM Bar"},
    {BarStyleLoudBar2xSpot, "BarStyleLoudBar2xSpot", "Loud + PPM Spot"},
    {BarStyleLoudBar2xBar, "BarStyleLoudBar2xBar", "Loud + U-Type PPM"},
    {BarStyleDual, "BarStyleDual", "Loud + PPM Dual"},
    {BarStyleTwoBlocksHorizontal, "BarStyleTwoBlocksHorizontal", "PPM/Loud H-Split"},
    {BarStyleTwoBlocksVertical, "BarStyleTwoBlocksVertical", "PPM/Loud V-Split"},
};

// NumericTypePpmSpl splits into a PPM read-out on the PPM block and a loudness read-out on the
// loudness block when the blocks sit side by side with horizontal bars.
const EnumItemRecord<NumericType> numericTypeItems[] = {
    {NumericTypeOff, "NumericTypeOff", "off"},
    {NumericTypePpm, "NumericTypePpm", "PPM"},
    {NumericTypeSpl, "NumericTypeSpl", "Loudness"},
    {NumericTypePpmSpl, "NumericTypePpmSpl", "PPM/Loudness"},
};

const EnumItemRecord<IndicatorType> indicatorTypeItems[] = {
    {IndicatorTypeOver, "IndicatorTypeOver", "Over"},
    {IndicatorTypeAlarm, "IndicatorTypeAlarm", "Alarm"},
};

// Any value but Off makes the programme meter offer its Reset Peakhold key.
const EnumItemRecord<PeakholdFallbackTime> peakholdFallbackTimeItems[] = {
    {PeakholdFallbackTimeOff, "PeakholdFallbackTimeOff", "off"},
    {PeakholdFallbackTime1, "PeakholdFallbackTime1", "1 s"},
    {PeakholdFallbackTime2, "PeakholdFallbackTime2", "2 s"},
    {PeakholdFallbackTime4, "PeakholdFallbackTime4", "4 s"},
    {PeakholdFallbackTime10, "PeakholdFallbackTime10", "10 s"},
    {PeakholdFallbackTime20, "PeakholdFallbackTime20", "20 s"},
    {PeakholdFallbackTime30, "PeakholdFallbackTime30", "30 s"},
    {PeakholdFallbackTimeManualReset, "PeakholdFallbackTimeManualReset", "manual"},
};

const EnumItemRecord<DcFilter> dcFilterItems[] = {
    {DcFilterOff, "DcFilterOff", "off"},
    {DcFilter5, "DcFilter5", "5 Hz"},
    {DcFilter10, "DcFilter10", "10 Hz"},
    {DcFilter20, "DcFilter20", "20 Hz"},
};

// The PPM block starts on IntegrationTime, so its peak hold integrates like its bars.
const EnumItemRecord<PeakholdIntegrationTime> peakholdIntegrationTimeItems[] = {
    {PeakholdIntegrationTimeIntegrationTime, "PeakholdIntegrationTimeIntegrationTime",
     "Integration Time"},
    {PeakholdIntegrationTimeSample, "PeakholdIntegrationTimeSample", "Sample"},
};

const EnumItemRecord<AlarmHold> alarmHoldItems[] = {
    {AlarmHold1, "AlarmHold1", "1 s"},
    {AlarmHold5, "AlarmHold5", "5 s"},
    {AlarmHoldManualReset, "AlarmHoldManualReset", "manual"},
};

const EnumItemRecord<LFEWeightingLevel> lfeWeightingLevelItems[] = {
    {LFEWeightingLevelOff, "LFEWeightingLevelOff", "off"},
    {LFEWeightingLevel0, "LFEWeightingLevel0", "0 dB"},
    {LFEWeightingLevel10, "LFEWeightingLevel10", "10 dB"},
};

const EnumItemRecord<SumDiffMode> sumDiffModeItems[] = {
    {SumDiffMode3, "SumDiffMode3", "M3"},
    {SumDiffMode6, "SumDiffMode6", "M6"},
};

} // namespace

void initProgramMeterDefines()
{
    // Each call appends one list under its context name; the items belong to the registry from
    // here on.
    addEnumItems(barStyleItems, "BarStyle");
    addEnumItems(numericTypeItems, "NumericType");
    addEnumItems(indicatorTypeItems, "IndicatorType");
    addEnumItems(peakholdFallbackTimeItems, "PeakholdFallbackTime");
    addEnumItems(dcFilterItems, "DcFilter");
    addEnumItems(peakholdIntegrationTimeItems, "PeakholdIntegrationTime");
    addEnumItems(alarmHoldItems, "AlarmHold");
    // The keys begin with "LFE", the context with "Lfe".
    addEnumItems(lfeWeightingLevelItems, "LfeWeightingLevel");
    addEnumItems(sumDiffModeItems, "SumDiffMode");
}
