/*
 * Writes a 44-byte RIFF header and then the samples' bytes as they lie in memory, with each header
 * number in the host's byte order.
 */
#include "support/wavefilewriter.h"

#include <fstream>

void writeWaveFile16(const std::string &path, int channels, const std::vector<int16_t> &samples)
{
    const uint32_t rate = 48000;
    const auto blockAlign = uint16_t(2 * channels);
    std::ofstream out(path, std::ios::binary);
    auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char *>(&v), 4); };
    auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char *>(&v), 2); };
    const auto bytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts everything after its own 8 bytes, which is 36 header bytes plus the
    // data.
    put32(36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(uint16_t(channels));
    put32(rate);
    // This is bytes a second; for 2 channels, 48000 × 4 = 192000.
    put32(rate * blockAlign);
    put16(blockAlign);
    put16(16);
    out.write("data", 4);
    put32(bytes);
    out.write(reinterpret_cast<const char *>(samples.data()), bytes);
}
