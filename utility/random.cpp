/*
 * Mersenne Twister on one file-level state. randomSeed fills the table, and randomNext regenerates
 * it in place once every 624 outputs, then tempers one word per call.
 */
#include "utility/random.h"

namespace {

const int stateSize = 624;
const int shiftSize = 397;
const uint32_t matrixA = 0x9908B0DFu;
const uint32_t upperMask = 0x80000000u;
const uint32_t lowerMask = 0x7FFFFFFFu;

uint32_t state[stateSize];
int position = 0;

void regenerate()
{
    for (int i = 0; i < stateSize; ++i) {
        // The top bit of this word joins the low 31 bits of the next; the modulo wraps the last
        // word to index 0.
        const uint32_t y = (state[i] & upperMask) | (state[(i + 1) % stateSize] & lowerMask);
        state[i] = state[(i + shiftSize) % stateSize] ^ (y >> 1) ^ ((y & 1u) ? matrixA : 0u);
    }
}

} // namespace

void randomSeed(uint32_t seed)
{
    state[0] = seed;
    for (int i = 1; i < stateSize; ++i)
        state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + uint32_t(i);
    position = 0;
}

uint32_t randomNext()
{
    // Position 0 means the table is freshly seeded or used up, so all of it is regenerated first.
    if (position == 0)
        regenerate();
    uint32_t y = state[position];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    position = (position + 1) % stateSize;
    return y;
}
