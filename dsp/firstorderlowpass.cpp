#include "dsp/firstorderlowpass.h"

#include "dsp/dspwordconversion.h"

#include <cmath>

namespace {
const int wordMask = 0xFFFFFF;
}

float FirstOrderLowpass::bilinearFactor(double angle)
{
    return float(1.0 / std::tan(angle));
}

int FirstOrderLowpass::gainWord(float d, double fullScale)
{
    return truncateToWord(1.0 / double(d + 1.0f) * fullScale) & wordMask;
}

int FirstOrderLowpass::poleWord(float d)
{
    return truncateToWord((1.0 - d) / (d + 1.0) * 8388607.0) & wordMask;
}

int FirstOrderLowpass::floatGainWord(float d)
{
    const double s = d + 1.0;
    return truncateToWord(float(1.0 / s) * 8388607.0f) & wordMask;
}

int FirstOrderLowpass::floatPoleWord(float d)
{
    const double s = d + 1.0;
    return truncateToWord(float((1.0 - d) / s) * 8388607.0f) & wordMask;
}
