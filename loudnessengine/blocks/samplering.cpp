/*
 * Empties a sample ring and returns the smaller of two integers.
 */
#include "loudnessengine/blocks/samplering.h"

void SampleRingLineReset(SampleRing &ring)
{
    ring.values.clear();
    ring.length = 0;
    ring.writeIndex = 0;
}

int32_t MinInt(int32_t a, int32_t b)
{
    return a < b ? a : b;
}
