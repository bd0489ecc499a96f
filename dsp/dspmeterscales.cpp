/*
 * Looks up scales through the installed registry and turns levels into the processors' position
 * words.
 */
#include "dsp/dspmeterscales.h"

#include <algorithm>
#include <cmath>

const DspMeterScale *findDspMeterScale(const QString &name)
{
    DspMeterScales *scales = DspMeterScales::instance();
    return scales ? scales->getScale(name) : nullptr;
}

int dspScalePositionWord(const DspMeterScale *scale, float db)
{
    const int length = 32767;
    if (!scale)
        return 0x7FFFFF;
    const float level = std::isnan(db) ? -INFINITY : db;
    const int lit = std::clamp(scale->dbToPosition(level, length), 0, length);
    // Example: lit 32767 gives 0x7FFFFF, while lit 0 gives 0x7FFFFF - 256 x 32767 = 255.
    return 0x7FFFFF - 256 * (length - lit);
}
