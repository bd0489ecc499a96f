/*
 * Loads a RIFF WAVE file as interleaved float samples in fractions of full scale. read checks the
 * RIFF and WAVE header and walks the chunks, taking the format from a fmt chunk; at the first data
 * chunk it decodes the samples through readData and decode. A file that cannot be read leaves zero
 * channels and no samples, with a message on standard error. Integer PCM of 8 to 32 bits in whole
 * bytes and 32-bit float are accepted, including in extensible form.
 */
#include "platform/simboard/simwavefile.h"

#include <algorithm>
#include <cmath>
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
        // Non-finite floats become silence; the other values are clamped to ±MaxSample.
        if (!std::isfinite(value))
            return 0.0f;
        return std::clamp(value, -SimWaveFile::MaxSample, SimWaveFile::MaxSample);
    }
    switch (bytes) {
    case 1:
        // 8-bit samples are unsigned around 128: 0 gives -1 and 255 gives 0.9921875.
        return float(int(p[0]) - 128) / 128.0f;
    case 2:
        return float(int16_t(little16(p))) / 32768.0f;
    case 3:
        // The three bytes are placed at the top of a 32-bit word, and the shift back sign-extends
        // them: bytes 00 00 80 give -8388608, which is -1.0.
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
        // With no channels and no samples, playback has nothing to play.
        m_channels = 0;
        m_samples.clear();
    }
}

// The samples of a data chunk of `size` bytes, read in pieces so that only
// the samples kept take memory; a chunk cut short keeps its whole frames.
bool SimWaveFile::readData(std::istream &in, uint32_t size, int bytes, bool isFloat)
{
    const size_t frameBytes = size_t(bytes) * size_t(m_channels);
    // Only whole frames are kept, at most MaxSamples samples: a 10-byte chunk of 16-bit stereo
    // gives 2 frames.
    const size_t frames = std::min(size_t(size) / frameBytes, MaxSamples / size_t(m_channels));
    m_samples.reserve(frames * size_t(m_channels));
    // The piece size is the largest multiple of the frame size up to 65536, but at least one
    // frame: with 6-byte frames it is 65532.
    std::vector<unsigned char> piece(std::max<size_t>(frameBytes, 65536 / frameBytes * frameBytes));
    size_t left = frames * frameBytes;
    while (left > 0) {
        const size_t want = std::min(left, piece.size());
        in.read(reinterpret_cast<char *>(piece.data()), std::streamsize(want));
        // A short read keeps only its whole frames and then ends the loop.
        const size_t got = size_t(in.gcount()) / frameBytes * frameBytes;
        for (size_t at = 0; at < got; at += size_t(bytes))
            m_samples.push_back(decode(piece.data() + at, bytes, isFloat));
        if (got < want)
            break;
        left -= got;
    }
    return !m_samples.empty();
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
            // The extensible form carries the real tag at byte 24 of the format body; it is used
            // only when the chunk holds it.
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
            // Skips the rest of the format body beyond 40 bytes, plus the pad byte that follows an
            // odd-sized chunk.
            in.seekg(std::streamoff(size) - std::min<uint32_t>(size, 40) + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk that comes before any format chunk finds bytes at 0 and fails.
            return bytes != 0 && readData(in, size, bytes, isFloat);
        } else {
            in.seekg(std::streamoff(size) + (size & 1), std::ios::cur);
        }
    }
    return false;
}
