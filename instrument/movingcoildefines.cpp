#include "instrument/movingcoildefines.h"

#include "datamodel/enumitems.h"

namespace {

const EnumItemRecord<MovingCoilMode> movingCoilModeItems[] = {
    {MovingCoilModePpm, "MovingCoilModePpm", "PPM"},
    {MovingCoilModeVu, "MovingCoilModeVu", "VU"},
    {MovingCoilModeLoudness, "MovingCoilModeLoudness", "Loudness"},
};

const EnumItemRecord<MovingCoilArrangement> arrangementItems[] = {
    {MovingCoilArrangementDual, "MovingCoilArrangementDual", "Dual"},
    {MovingCoilArrangementDualPlusMsHorizontal, "MovingCoilArrangementDualPlusMsHorizontal",
     "Dual+M/S Horizontal"},
    {MovingCoilArrangementDualPlusMsVertical, "MovingCoilArrangementDualPlusMsVertical",
     "Dual+M/S Vertical"},
    {MovingCoilArrangementStereoHorizontal, "MovingCoilArrangementStereoHorizontal",
     "Stereo Horizontal"},
    {MovingCoilArrangementStereoVertical, "MovingCoilArrangementStereoVertical",
     "Stereo Vertical"},
};

const EnumItemRecord<MovingCoilType> typeItems[] = {
    {MovingCoilTypeLR, "MovingCoilTypeLR", "L/R"},
    {MovingCoilTypeMS, "MovingCoilTypeMS", "M/S"},
};

const EnumItemRecord<MovingCoilPeakIndicator> peakIndicatorItems[] = {
    {MovingCoilPeakIndicatorOff, "MovingCoilPeakIndicatorOff", "Off"},
    {MovingCoilPeakIndicatorPeak, "MovingCoilPeakIndicatorPeak", "Peak"},
    {MovingCoilPeakIndicatorTruePeak, "MovingCoilPeakIndicatorTruePeak", "True Peak"},
    {MovingCoilPeakIndicatorBrPeak, "MovingCoilPeakIndicatorBrPeak", "BR Peak"},
};

} // namespace

void initMovingCoilDefines()
{
    addEnumItems(movingCoilModeItems, "MovingCoilMode");
    addEnumItems(arrangementItems, "MovingCoilArrangement");
    addEnumItems(typeItems, "MovingCoilType");
    addEnumItems(peakIndicatorItems, "MovingCoilPeakIndicator");
}
