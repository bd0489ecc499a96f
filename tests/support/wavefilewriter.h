#ifndef TESTS_SUPPORT_WAVEFILEWRITER_H
#define TESTS_SUPPORT_WAVEFILEWRITER_H

#include <cstdint>
#include <string>
#include <vector>

// Writes a 16-bit PCM wave file of interleaved samples at 48 kHz, for the
// simulated board's `wav` signal.
void writeWaveFile16(const std::string &path, int channels, const std::vector<int16_t> &samples);

#endif
