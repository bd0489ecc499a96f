#ifndef INSTRUMENT_MOVINGCOILDEFINES_H
#define INSTRUMENT_MOVINGCOILDEFINES_H

// The enumerations of the moving-coil meter. Their item lists are the
// registry's (enumItems<E>()), empty until initMovingCoilDefines runs.

// What the needles show: programme level with PPM or VU ballistics, or
// loudness.
enum MovingCoilMode { MovingCoilModePpm, MovingCoilModeVu, MovingCoilModeLoudness };

// How the one or two meter faces are laid out.
enum MovingCoilArrangement {
    MovingCoilArrangementDual,
    MovingCoilArrangementDualPlusMsHorizontal,
    MovingCoilArrangementDualPlusMsVertical,
    MovingCoilArrangementStereoHorizontal,
    MovingCoilArrangementStereoVertical
};

// Left and right channel, or their sum and difference.
enum MovingCoilType { MovingCoilTypeLR, MovingCoilTypeMS };

enum MovingCoilPeakIndicator {
    MovingCoilPeakIndicatorOff,
    MovingCoilPeakIndicatorPeak,
    MovingCoilPeakIndicatorTruePeak,
    MovingCoilPeakIndicatorBrPeak
};

// Appends the items of the four lists; run once by initAllDefines.
void initMovingCoilDefines();

#endif // INSTRUMENT_MOVINGCOILDEFINES_H
