#ifndef UTILITY_RANDOM_H
#define UTILITY_RANDOM_H

#include <cstdint>

// MT19937 on one global state; one thread only. Never seeded it yields 0.
void randomSeed(uint32_t seed);
uint32_t randomNext();

#endif
