#ifndef LOUDNESSENGINE_BLOCKS_FASTLOG10_H
#define LOUDNESSENGINE_BLOCKS_FASTLOG10_H

#include <cmath>

// log10 by a cubic approximation of log2 over the mantissa, in single
// precision and in exactly this operation order (the published levels depend
// on it to the last bit). Error below 0.0003 decades.
inline float FastLog10(float v)
{
    int e = 0;
    const float m = std::frexp(v, &e);
    return (m * (m * (m * 1.2437164f - 4.155905f) + 6.0570855f) - 3.144303f + static_cast<float>(e)) * 0.30103f;
}

#endif
