#ifndef LOUDNESSENGINE_BLOCKS_SAMPLERING_H
#define LOUDNESSENGINE_BLOCKS_SAMPLERING_H

#include <cstddef>
#include <cstdint>
#include <vector>

// A ring of reals: a delay line or the entries of a window.
struct SampleRing
{
    std::vector<double> values;
    int32_t length = 0;
    int32_t writeIndex = 0;
    double fillValue = 0.0;

    void fill() { values.assign(static_cast<size_t>(length), fillValue); }
};

// The line reset: no values, length 0, write index 0; the fill value stays.
void SampleRingLineReset(SampleRing &ring);

int32_t MinInt(int32_t a, int32_t b);

#endif
