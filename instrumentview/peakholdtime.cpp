/*
 * Turns a PeakholdFallbackTime mode into whole seconds from a table, then multiplies by the host's
 * measured frame rate, or by the configured rate when none is measured.
 */
#include "instrumentview/peakholdtime.h"

#include "config/globalconfig.h"
#include "instrumentview/instrumentviewhost.h"

#include <climits>
#include <cmath>

namespace {

// Seconds by PeakholdFallbackTime value.
const int holdSeconds[] = {1, 1, 2, 4, 10, 20, 30, 1};

int standardFramesPerSecond()
{
    // The configured frame rate, rounded to the nearest whole number.
    return int(std::lround(globalConfig.getFrameRate()));
}

} // namespace

int convertToSeconds(int mode)
{
    const int count = int(sizeof(holdSeconds) / sizeof(holdSeconds[0]));
    return mode >= 0 && mode < count ? holdSeconds[mode] : 1;
}

int peakholdCounter(int mode, int framesPerSecond)
{
    if (framesPerSecond <= 0)
        framesPerSecond = standardFramesPerSecond();
    // The product is formed in 64 bits and clamped. For example, 30 s at 60 frames per second
    // gives 1800.
    const long long frames = (long long)convertToSeconds(mode) * framesPerSecond;
    return frames > INT_MAX ? INT_MAX : int(frames);
}

int calculatePeakholdCounter(int mode)
{
    const InstrumentViewHost *host = InstrumentViewHost::instance();
    return peakholdCounter(mode, host ? host->framesPerSecondRounded() : 0);
}
