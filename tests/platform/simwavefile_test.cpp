#include "support/tempfolder.h"

#include "platform/simboard/simwavefile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void put(Bytes &out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

// A wave file of `channels` channels and the sample bytes given, with an
// extra chunk before "fmt " as many writers put one.
Bytes waveFile(uint16_t tag, int channels, int bits, const Bytes &data, bool extensible = false)
{
    Bytes fmt;
    put(fmt, extensible ? 0xFFFE : tag, 2);
    put(fmt, uint32_t(channels), 2);
    put(fmt, 48000, 4);
    put(fmt, uint32_t(48000 * channels * bits / 8), 4);
    put(fmt, uint32_t(channels * bits / 8), 2);
    put(fmt, uint32_t(bits), 2);
    if (extensible) {
        put(fmt, 22, 2);
        put(fmt, uint32_t(bits), 2);
        put(fmt, 0, 4);
        put(fmt, tag, 2);
        fmt.insert(fmt.end(), 14, 0);
    }
    Bytes out = {'R', 'I', 'F', 'F'};
    put(out, 0, 4);
    for (char c : std::string("WAVELIST"))
        out.push_back(uint8_t(c));
    put(out, 3, 4);
    out.insert(out.end(), {1, 2, 3, 0}); // odd chunk, padded
    for (char c : std::string("fmt "))
        out.push_back(uint8_t(c));
    put(out, uint32_t(fmt.size()), 4);
    out.insert(out.end(), fmt.begin(), fmt.end());
    for (char c : std::string("data"))
        out.push_back(uint8_t(c));
    put(out, uint32_t(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes floats(std::initializer_list<float> values)
{
    Bytes out;
    for (float v : values) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        put(out, bits, 4);
    }
    return out;
}

class SimWaveFileTest : public ::testing::Test
{
protected:
    std::string write(const Bytes &bytes)
    {
        const std::string path = m_folder.dir() + "/f" + std::to_string(m_count++) + ".wav";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()),
                                                    std::streamsize(bytes.size()));
        return path;
    }
    TempFolder m_folder;
    int m_count = 0;
};

// Every sample kind gives fractions of full scale, interleaved channels kept
// apart; float samples beyond the limit or no numbers are tamed.
TEST_F(SimWaveFileTest, SampleKindsDecodeToFractionsOfFullScale)
{
    struct Case
    {
        const char *name;
        Bytes file;
        int channels;
        std::vector<float> samples; // frame by frame, channel by channel
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"8 bit", waveFile(1, 1, 8, {0x80, 0xC0, 0x00}), 1, {0.0f, 0.5f, -1.0f}},
        {"16 bit stereo", waveFile(1, 2, 16, {0x00, 0x40, 0x00, 0xC0}), 2, {0.5f, -0.5f}},
        {"24 bit", waveFile(1, 1, 24, {0x00, 0x00, 0x40, 0xFF, 0xFF, 0xFF}), 1, {0.5f, -1.0f / 8388608.0f}},
        {"24 bit extensible", waveFile(1, 1, 24, {0x00, 0x00, 0xC0}, true), 1, {-0.5f}},
        {"32 bit", waveFile(1, 1, 32, {0, 0, 0, 0x20}), 1, {0.25f}},
        {"float", waveFile(3, 1, 32, floats({0.125f, NAN, inf, -100.0f})), 1,
         {0.125f, 0.0f, 0.0f, -SimWaveFile::MaxSample}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SimWaveFile file(write(c.file));
        ASSERT_EQ(file.channels(), c.channels);
        EXPECT_EQ(file.sampleRate(), 48000);
        ASSERT_EQ(file.length() * size_t(c.channels), c.samples.size());
        for (size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_FLOAT_EQ(file.sample(i / size_t(c.channels), int(i % size_t(c.channels))), c.samples[i]);
    }
}

// Files that are not wave files of a playable kind give no samples (the
// input plays silence); a data chunk cut short keeps its whole frames.
TEST_F(SimWaveFileTest, BrokenFilesGiveNoSamples)
{
    Bytes truncated = waveFile(1, 2, 16, {1, 0, 2, 0, 3, 0, 4, 0});
    truncated.resize(truncated.size() - 3);
    SimWaveFile cut(write(truncated));
    EXPECT_EQ(cut.length(), 1u);

    Bytes noFormat = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 2, 0, 0, 0, 1, 2};
    const Bytes broken[] = {
        {},
        Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
        noFormat,
        waveFile(2, 1, 16, {1, 2}),  // ADPCM
        waveFile(3, 1, 64, Bytes(8, 0)), // double
        waveFile(1, 0, 16, {1, 2}),  // no channels
        waveFile(1, 1, 12, {1, 2}),  // bits not whole bytes
        waveFile(1, 1, 16, {}),      // no samples
    };
    testing::internal::CaptureStderr();
    for (const Bytes &bytes : broken) {
        SimWaveFile file(write(bytes));
        EXPECT_EQ(file.length(), 0u);
        EXPECT_EQ(file.channels(), 0);
    }
    SimWaveFile missing(m_folder.dir() + "/none.wav");
    EXPECT_EQ(missing.length(), 0u);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot play wave file"), std::string::npos);
}

} // namespace
