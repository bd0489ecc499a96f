#include "platform/simboard/simwavefile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

uint32_t little32(const unsigned char *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t little16(const unsigned char *p)
{
    return uint16_t(p[0] | p[1] << 8);
}

// One sample of `bytes` bytes as a fraction of full scale.
float decode(const unsigned char *p, int bytes, bool isFloat)
{
    if (isFloat) {
        const uint32_t bits = little32(p);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value == value ? value : 0.0f;
    }
    switch (bytes) {
    case 1:
        return float(int(p[0]) - 128) / 128.0f;
    case 2:
        return float(int16_t(little16(p))) / 32768.0f;
    case 3:
        return float(int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8)
               / 8388608.0f;
    default:
        return float(double(int32_t(little32(p))) / 2147483648.0);
    }
}

const uint16_t FormatPcm = 1;
const uint16_t FormatFloat = 3;
const uint16_t FormatExtensible = 0xFFFE;

} // namespace

SimWaveFile::SimWaveFile(const std::string &path)
{
    if (!read(path)) {
        std::fprintf(stderr, "simulated board: cannot play wave file %s\n", path.c_str());
        m_channels = 0;
        m_samples.clear();
    }
}

bool SimWaveFile::read(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char *>(header), sizeof header)
        || std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
        return false;
    int bytes = 0;
    bool isFloat = false;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char *>(chunk), sizeof chunk)) {
        const uint32_t size = little32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char format[40] = {};
            if (size < 16 || !in.read(reinterpret_cast<char *>(format), std::min<uint32_t>(size, 40)))
                return false;
            uint16_t tag = little16(format);
            if (tag == FormatExtensible && size >= 40)
                tag = little16(format + 24);
            m_channels = little16(format + 2);
            m_sampleRate = int(little32(format + 4));
            const int bits = little16(format + 14);
            bytes = bits / 8;
            isFloat = tag == FormatFloat;
            if ((tag != FormatPcm && !isFloat) || (isFloat && bits != 32) || bits % 8 != 0 || bytes < 1
                || bytes > 4 || m_channels < 1 || m_sampleRate <= 0)
                return false;
            in.seekg(std::streamoff(size) - std::min<uint32_t>(size, 40) + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (bytes == 0)
                return false;
            const size_t frameBytes = size_t(bytes) * size_t(m_channels);
            size_t frames = size / frameBytes;
            frames = std::min(frames, MaxSamples / size_t(m_channels));
            std::vector<unsigned char> raw(frames * frameBytes);
            in.read(reinterpret_cast<char *>(raw.data()), std::streamsize(raw.size()));
            frames = size_t(in.gcount()) / frameBytes;
            m_samples.resize(frames * size_t(m_channels));
            for (size_t i = 0; i < m_samples.size(); ++i)
                m_samples[i] = decode(raw.data() + i * size_t(bytes), bytes, isFloat);
            return !m_samples.empty();
        } else {
            in.seekg(std::streamoff(size) + (size & 1), std::ios::cur);
        }
    }
    return false;
}
