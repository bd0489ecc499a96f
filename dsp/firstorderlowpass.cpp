/*
 * Turns the bilinear factor d = cot(angle) into 24-bit gain and pole words.
 */
#include "dsp/firstorderlowpass.h"

#include "dsp/dspwordconversion.h"

#include <cmath>

float FirstOrderLowpass::bilinearFactor(double angle)
{
    return float(1.0 / std::tan(angle));
}

int FirstOrderLowpass::gainWord(float d, double fullScale)
{
    return truncateToWord(1.0 / double(d + 1.0f) * fullScale) & dspWordMask;
}

// d = 1 gives pole 0 and, at full scale 8388607, gain 4194303; a negative pole keeps only its low
// 24 bits.
int FirstOrderLowpass::poleWord(float d)
{
    return truncateToWord((1.0 - d) / (d + 1.0) * 8388607.0) & dspWordMask;
}

int FirstOrderLowpass::floatGainWord(float d)
{
    const double s = d + 1.0;
    // Here 1/s is rounded to float before scaling, unlike gainWord.
    return truncateToWord(float(1.0 / s) * 8388607.0f) & dspWordMask;
}

int FirstOrderLowpass::floatPoleWord(float d)
{
    const double s = d + 1.0;
    return truncateToWord(float((1.0 - d) / s) * 8388607.0f) & dspWordMask;
}
