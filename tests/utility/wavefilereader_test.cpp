/*
 * Tests WaveFileReader on wave files built byte by byte: put16 and put32 write little-endian
 * fields, chunk pads odd payloads, and wave assembles the RIFF header, format chunk and data
 * chunk, with optional chunks in between and a data size that may claim more than follows. The
 * WaveTest fixture writes each file to one path in a TempFolder before a reader opens it. Tests
 * compare the sample count, the padded length, the converted first-channel samples and the exact
 * warning line printed for each refused file.
 */
#include "utility/wavefilereader.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

void put16(std::string &s, int v)
{
    s += char(v & 255);
    s += char((v >> 8) & 255);
}

void put32(std::string &s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += char((v >> (8 * i)) & 255);
}

// Defaults give one channel of 16-bit samples under format tag 1, the integer PCM tag.
struct Format
{
    int tag = 1;
    int channels = 1;
    int bits = 16;
    int blockAlign = -1; // derived when negative
};

// A chunk with its pad byte when the size is odd.
std::string chunk(const char *id, const std::string &payload)
{
    std::string c = id;
    put32(c, uint32_t(payload.size()));
    c += payload;
    if (payload.size() % 2 != 0)
        c += '\0';
    return c;
}

// A wave file with `frames` frames; sample k of channel c is k * 10 + c
// (8-bit files: (k + c) & 127). `extraChunk` goes before the format chunk,
// `chunkBeforeData` between the format and the data chunk.
std::string wave(const Format &f, int frames, const std::string &extraChunk = std::string(),
                 long dataSizeOverride = -1, const std::string &chunkBeforeData = std::string())
{
    const int bytes = f.bits / 8;
    // With blockAlign at -1, 16-bit stereo gets 2 × 2 = 4; a set value goes into the header as is
    // while the data keeps bytes × channels per frame.
    const int align = f.blockAlign >= 0 ? f.blockAlign : bytes * f.channels;
    std::string data;
    for (int k = 0; k < frames; ++k) {
        for (int c = 0; c < f.channels; ++c) {
            if (bytes == 1) {
                // 8-bit wave samples are unsigned, so 128 is added; the reader turns stored 128
                // into 0 and 129 into 0x100.
                data += char(((k + c) & 127) + 128);
            } else {
                const uint32_t value = uint32_t(k * 10 + c);
                for (int b = 0; b < bytes; ++b)
                    data += char((value >> (8 * b)) & 255);
            }
        }
    }
    std::string body = "WAVE" + extraChunk + "fmt ";
    put32(body, 16);
    put16(body, f.tag);
    put16(body, f.channels);
    put32(body, 48000);
    put32(body, uint32_t(48000 * align));
    put16(body, align);
    put16(body, f.bits);
    body += chunkBeforeData;
    body += "data";
    put32(body, uint32_t(dataSizeOverride >= 0 ? dataSizeOverride : long(data.size())));
    body += data;
    std::string file = "RIFF";
    // The RIFF size counts everything after it from WAVE on; bytes a test appends later lie
    // outside it.
    put32(file, uint32_t(body.size()));
    return file + body;
}

class WaveTest : public testing::Test
{
protected:
    void write(const std::string &bytes) { std::ofstream(m_path, std::ios::binary) << bytes; }

    TempFolder m_folder;
    std::string m_dir = m_folder.dir();
    std::string m_path = m_folder.path("LP1_L.wav");
};

} // namespace

// 1000 samples are rounded up to the next multiple of 512, 1024; writeIndex stays at the 1000 read
// and the 24 after them are zeros.
TEST_F(WaveTest, MonoFileIsPaddedToTheNextGranule)
{
    write(wave(Format(), 1000));
    WaveFileReader reader(m_path, 1);
    EXPECT_EQ(reader.length(), 1024);
    EXPECT_EQ(reader.writeIndex(), 1000);
    EXPECT_EQ(reader.samples()[999], 9990);
    EXPECT_EQ(reader.samples()[1000], 0);
    EXPECT_EQ(reader.samples()[1023], 0);
    EXPECT_EQ(reader.sampleRate(), 48000);
    EXPECT_EQ(reader.blockAlign(), 2);
}

// With divisor 20 the 1000 frames give 51 samples, frames 0 to 50, unpadded: the quotient rounded
// down plus one, as with 2147483647 / 8192 → 262143 + 1 in the sparse test.
TEST_F(WaveTest, DivisorKeepsTheFirstPartOnly)
{
    write(wave(Format(), 1000));
    WaveFileReader reader(m_path, 20);
    EXPECT_EQ(reader.length(), 51);
    EXPECT_EQ(reader.writeIndex(), 51);
    EXPECT_EQ(reader.samples()[50], 500);
}

TEST_F(WaveTest, StereoAndEightBitFilesGiveTheFirstChannel)
{
    Format stereo;
    stereo.channels = 2;
    // The 4-byte LIST chunk before the format chunk is skipped; sample 3 is frame 3 of channel 0,
    // 3 × 10 + 0 = 30.
    write(wave(stereo, 10, "LIST" + std::string("\x04\x00\x00\x00", 4) + "abcd"));
    WaveFileReader two(m_path, 1);
    EXPECT_EQ(two.samples()[3], 30);

    Format eight;
    eight.bits = 8;
    write(wave(eight, 4));
    WaveFileReader bytes(m_path, 1);
    EXPECT_EQ(bytes.samples()[0], 0);
    EXPECT_EQ(bytes.samples()[1], 0x100);
}

// The empty reader still hands out a zeroed buffer, read here at index 255.
TEST_F(WaveTest, MissingFileGivesAnEmptyReader)
{
    WaveFileReader reader(m_dir + "/missing.wav", 1);
    EXPECT_EQ(reader.length(), 0);
    ASSERT_NE(reader.samples(), nullptr);
    EXPECT_EQ(reader.samples()[255], 0);
}

TEST_F(WaveTest, MalformedFilesAreRefusedWithAWarning)
{
    Format floating;
    floating.tag = 3;
    Format noAlign;
    noAlign.blockAlign = 0;
    Format noChannels;
    noChannels.channels = 0;
    noChannels.blockAlign = 2;
    std::string dataFirst = wave(Format(), 4);
    // Offset 12 is the format chunk id, after RIFF, its size and WAVE, so renaming it makes the
    // data chunk arrive with no format read.
    dataFirst.replace(12, 4, "junk"); // the format chunk is skipped unread
    // 'RIFF1234' holds 8 of the 12 header bytes; cutting at 30 leaves 10 of the 16 format bytes;
    // cutting at 36 (12 + 8 + 16) ends right after the format chunk. Zero channels come with
    // alignment 2, so only the channel count is wrong.
    const struct
    {
        const char *name;
        std::string bytes;
        int divisor;
        const char *warning;
    } cases[] = {
        {"short header", "RIFF1234", 1, "error reading header of wave file %s"},
        {"not riff", "RIFX" + wave(Format(), 4).substr(4), 1, "no wave file format: %s"},
        {"floating point", wave(floating, 4), 1, "only RAW format is supported, file: %s"},
        {"short format chunk", wave(Format(), 4).substr(0, 30), 1,
         "error reading format tag of wave file %s"},
        {"block alignment 0", wave(noAlign, 4), 1, "invalid format of wave file: %s"},
        {"no channels", wave(noChannels, 4), 1, "invalid format of wave file: %s"},
        {"no format chunk", dataFirst, 1, "invalid format of wave file: %s"},
        {"no data chunk", wave(Format(), 4).substr(0, 36), 1,
         "error reading chunk of wave file %s, result: 0"},
        {"divisor 0", wave(Format(), 4), 0, "invalid format of wave file: %s"},
    };
    for (const auto &c : cases) {
        write(c.bytes);
        CaptureStdout();
        WaveFileReader reader(m_path, c.divisor);
        const std::string output = GetCapturedStdout();
        std::string line = std::string("warning: WaveFileReader::WaveFileReader: ") + c.warning
                           + "\n";
        line.replace(line.find("%s"), 2, m_path);
        EXPECT_EQ(output, line) << c.name;
        EXPECT_EQ(reader.length(), 0) << c.name;
    }
}

TEST_F(WaveTest, DataSizeBeyondTheFileCountsOnlyWhatIsThere)
{
    // The header claims 0x7FFFFFF0 bytes but 200 follow; the 100 samples present are counted and
    // padded to 512.
    write(wave(Format(), 100, std::string(), 0x7FFFFFF0));
    WaveFileReader reader(m_path, 1);
    EXPECT_EQ(reader.length(), 512);
    EXPECT_EQ(reader.writeIndex(), 100);
}

TEST_F(WaveTest, ChunksAfterAnOddSizedChunkAreFoundAndSamplesEndWithTheData)
{
    // chunk() gives 'LIST', size 3, 'abc' and a zero pad, 12 bytes, so a reader skipping only 3
    // bytes would land one byte short of the next chunk id.
    const std::string odd = chunk("LIST", "abc"); // 3 bytes and a pad byte
    // In the last case the odd chunk follows the 16-byte data chunk past the RIFF size, so samples
    // stop at 8 and sample 8 is padding.
    const struct
    {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"before the format chunk", wave(Format(), 8, odd)},
        {"before the data chunk", wave(Format(), 8, std::string(), -1, odd)},
        {"one after the other", wave(Format(), 8, odd + chunk("junk", "x") + odd)},
        {"after the data chunk, not read as samples", wave(Format(), 8) + odd},
    };
    for (const auto &c : cases) {
        write(c.bytes);
        CaptureStdout();
        WaveFileReader reader(m_path, 1);
        EXPECT_EQ(GetCapturedStdout(), "") << c.name;
        EXPECT_EQ(reader.length(), 512) << c.name;
        EXPECT_EQ(reader.writeIndex(), 8) << c.name;
        EXPECT_EQ(reader.samples()[7], 70) << c.name;
        EXPECT_EQ(reader.samples()[8], 0) << c.name;
    }
}

// Of these, only tag 1 with 8 or 16 bits in blocks of bytes × channels plays; 600 played frames
// pad to 1024, and sample 1 is 10 at 16 bits and 0x100 at 8.
TEST_F(WaveTest, SampleFormatsItDoesNotPlayAreRefusedWithAWarning)
{
    const struct
    {
        const char *name;
        int tag;
        int bits;
        int blockAlign;
        const char *warning; // null: played
    } cases[] = {
        {"8 bit", 1, 8, -1, nullptr},
        {"16 bit", 1, 16, -1, nullptr},
        {"24 bit", 1, 24, -1, "only 8 and 16 bit samples are supported, file: %s"},
        {"32 bit", 1, 32, -1, "only 8 and 16 bit samples are supported, file: %s"},
        {"16 bit in 4 bytes", 1, 16, 4, "only 8 and 16 bit samples are supported, file: %s"},
        {"extensible", 0xFFFE, 24, -1, "only RAW format is supported, file: %s"},
    };
    for (const auto &c : cases) {
        Format f;
        f.tag = c.tag;
        f.bits = c.bits;
        f.blockAlign = c.blockAlign;
        write(wave(f, 600));
        CaptureStdout();
        WaveFileReader reader(m_path, 1);
        const std::string output = GetCapturedStdout();
        if (!c.warning) {
            EXPECT_EQ(output, "") << c.name;
            EXPECT_EQ(reader.length(), 1024) << c.name;
            EXPECT_NE(reader.samples()[1], 0) << c.name;
            continue;
        }
        std::string line = std::string("warning: WaveFileReader::WaveFileReader: ") + c.warning + "\n";
        line.replace(line.find("%s"), 2, m_path);
        EXPECT_EQ(output, line) << c.name;
        EXPECT_EQ(reader.length(), 0) << c.name;
    }
}

// The data chunk is as long as the file holds, up to 4 GiB: the files are
// sparse, so they take no room and nothing but the header is read unless the
// reader accepts them.
TEST_F(WaveTest, SampleCountsBeyondWhatThePlayerHoldsAreRefused)
{
    // 3,000,000,000 8-bit samples, 0xFFFFFFFE / 2 = 2147483647 16-bit samples and 0x80000000 8-bit
    // samples are refused; divisor 8192 brings the middle one down to 262144.
    const struct
    {
        const char *name;
        int bits;
        int64_t dataBytes;
        int divisor;
        int expectedLength; // 0: refused
    } cases[] = {
        {"3 GB of 8-bit samples", 8, 3000000000LL, 1, 0},
        {"4 GiB of 16-bit samples", 16, 0xFFFFFFFELL, 1, 0},
        {"the same, read in excerpt", 16, 0xFFFFFFFELL, 8192, 262144},
        {"2 GiB of 8-bit samples", 8, 0x80000000LL, 1, 0},
    };
    for (const auto &c : cases) {
        Format f;
        f.bits = c.bits;
        const std::string header = wave(f, 0, std::string(), long(c.dataBytes));
        write(header);
        // truncate extends the file past the header to the claimed size, and the added bytes read
        // as zeros.
        ASSERT_EQ(truncate(m_path.c_str(), off_t(header.size() + c.dataBytes)), 0) << c.name;
        CaptureStdout();
        WaveFileReader reader(m_path, c.divisor);
        const std::string output = GetCapturedStdout();
        EXPECT_EQ(reader.length(), c.expectedLength) << c.name;
        if (c.expectedLength == 0) {
            std::string line = "warning: WaveFileReader::WaveFileReader: too many samples in wave file %s\n";
            line.replace(line.find("%s"), 2, m_path);
            EXPECT_EQ(output, line) << c.name;
        } else {
            EXPECT_EQ(output, "") << c.name;
            EXPECT_EQ(reader.writeIndex(), c.expectedLength) << c.name;
        }
    }
}
