/*
 * Registers the moving-coil meter's four enumerations with the shared enum registry. Each table
 * pairs an enum value with a storage key and a translatable label, each table in its own
 * translation context. addEnumItems appends a table under the enumeration's name.
 * MovingCoilInstrument's constructor reads these lists through enumItems, so initMovingCoilDefines
 * has to run before any such instrument is made.
 */
#include "instrument/movingcoildefines.h"

#include "datamodel/enumitems.h"

namespace {

// The entries follow the enum's declaration order.
const EnumItemRecord<MovingCoilMode> movingCoilModeItems[] = {
    {MovingCoilModePpm, "MovingCoilModePpm", QT_TRANSLATE_NOOP("SettingsMovingCoilMode", "PPM")},
    {MovingCoilModeVu, "MovingCoilModeVu", QT_TRANSLATE_NOOP("SettingsMovingCoilMode", "VU")},
    {MovingCoilModeLoudness, "MovingCoilModeLoudness", QT_TRANSLATE_NOOP("SettingsMovingCoilMode", "Loudness")},
};

// In PPM mode on a stereo group, getPossibleArrangements offers this list in exactly this order,
// so Dual is what keepWithin falls back to there.
const EnumItemRecord<MovingCoilArrangement> arrangementItems[] = {
    {MovingCoilArrangementDual, "MovingCoilArrangementDual",
     QT_TRANSLATE_NOOP("SettingsMovingCoilArrangement", "Dual")},
    {MovingCoilArrangementDualPlusMsHorizontal, "MovingCoilArrangementDualPlusMsHorizontal",
     QT_TRANSLATE_NOOP("SettingsMovingCoilArrangement", "Dual+M/S Horizontal")},
    {MovingCoilArrangementDualPlusMsVertical, "MovingCoilArrangementDualPlusMsVertical",
     QT_TRANSLATE_NOOP("SettingsMovingCoilArrangement", "Dual+M/S Vertical")},
    {MovingCoilArrangementStereoHorizontal, "MovingCoilArrangementStereoHorizontal",
     QT_TRANSLATE_NOOP("SettingsMovingCoilArrangement", "Stereo Horizontal")},
    {MovingCoilArrangementStereoVertical, "MovingCoilArrangementStereoVertical",
     QT_TRANSLATE_NOOP("SettingsMovingCoilArrangement", "Stereo Vertical")},
};

const EnumItemRecord<MovingCoilType> typeItems[] = {
    {MovingCoilTypeLR, "MovingCoilTypeLR", QT_TRANSLATE_NOOP("SettingsMovingCoilType", "L/R")},
    {MovingCoilTypeMS, "MovingCoilTypeMS", QT_TRANSLATE_NOOP("SettingsMovingCoilType", "M/S")},
};

// BR Peak is the constructor's default, but getPossiblePeakIndicators offers it only in PPM mode.
const EnumItemRecord<MovingCoilPeakIndicator> peakIndicatorItems[] = {
    {MovingCoilPeakIndicatorOff, "MovingCoilPeakIndicatorOff",
     QT_TRANSLATE_NOOP("SettingsMovingCoilPeakIndicator", "Off")},
    {MovingCoilPeakIndicatorPeak, "MovingCoilPeakIndicatorPeak",
     QT_TRANSLATE_NOOP("SettingsMovingCoilPeakIndicator", "Peak")},
    {MovingCoilPeakIndicatorTruePeak, "MovingCoilPeakIndicatorTruePeak",
     QT_TRANSLATE_NOOP("SettingsMovingCoilPeakIndicator", "True Peak")},
    {MovingCoilPeakIndicatorBrPeak, "MovingCoilPeakIndicatorBrPeak",
     QT_TRANSLATE_NOOP("SettingsMovingCoilPeakIndicator", "BR Peak")},
};

} // namespace

// The enumeration name given with each table is the one the registry files its items under.
void initMovingCoilDefines()
{
    addEnumItems(movingCoilModeItems, "MovingCoilMode");
    addEnumItems(arrangementItems, "MovingCoilArrangement");
    addEnumItems(typeItems, "MovingCoilType");
    addEnumItems(peakIndicatorItems, "MovingCoilPeakIndicator");
}
