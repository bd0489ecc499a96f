#include "utility/wavefilereader.h"

#include <QDebug>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const int emptySamples = 256;
const int lengthGranule = 512;
const int paddingSamples = 10000;

uint32_t le32(const unsigned char *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t le16(const unsigned char *p)
{
    return uint16_t(p[0] | p[1] << 8);
}

struct FileCloser
{
    void operator()(std::FILE *f) const { std::fclose(f); }
};

// One warning line; `message` holds one %s for the path.
void warn(const char *message, const std::string &path)
{
    std::printf("warning: WaveFileReader::WaveFileReader: ");
    std::printf(message, path.c_str());
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

WaveFileReader::WaveFileReader(const std::string &path, int divisor)
{
    makeEmpty();
    if (!read(path, divisor))
        makeEmpty();
}

void WaveFileReader::makeEmpty()
{
    m_samples.reset(new int16_t[emptySamples]());
    m_length = 0;
    m_writeIndex = 0;
}

// The file comes from outside: every size is checked against what the file
// holds, and a malformed file is refused with a warning instead of ending
// the program.
bool WaveFileReader::read(const std::string &path, int divisor)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        qDebug("error reading wave file %s", path.c_str());
        return false;
    }
    std::fseek(file.get(), 0, SEEK_END);
    const long fileSize = std::ftell(file.get());
    std::fseek(file.get(), 0, SEEK_SET);

    unsigned char header[12];
    if (std::fread(header, 1, 12, file.get()) != 12) {
        warn("error reading header of wave file %s", path);
        return false;
    }
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) {
        warn("no wave file format: %s", path);
        return false;
    }
    uint32_t dataSize = 0;
    while (true) {
        unsigned char chunk[8];
        const size_t n = std::fread(chunk, 1, 8, file.get());
        if (n != 8) {
            std::printf("warning: WaveFileReader::WaveFileReader: error reading chunk of wave "
                        "file %s, result: %i\n", path.c_str(), int(n));
            return false;
        }
        const uint32_t size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || long(size) > fileSize) {
                warn("error reading format tag of wave file %s", path);
                return false;
            }
            std::vector<unsigned char> format(size);
            if (std::fread(format.data(), 1, size, file.get()) != size) {
                warn("error reading format tag of wave file %s", path);
                return false;
            }
            m_formatTag = le16(&format[0]);
            if (m_formatTag != 1) {
                warn("only RAW format is supported, file: %s", path);
                return false;
            }
            m_channels = le16(&format[2]);
            m_sampleRate = int32_t(le32(&format[4]));
            m_byteRate = int32_t(le32(&format[8]));
            m_blockAlign = le16(&format[12]);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            dataSize = size;
            break;
        } else if (std::fseek(file.get(), long(size), SEEK_CUR) != 0) {
            warn("error reading chunk of wave file %s", path);
            return false;
        }
    }
    if (m_blockAlign <= 0 || m_channels <= 0 || m_blockAlign < m_channels || divisor <= 0) {
        warn("invalid format of wave file: %s", path);
        return false;
    }
    // A data size beyond the end of the file counts only what is there.
    const long remaining = fileSize - std::ftell(file.get());
    if (remaining >= 0 && dataSize > uint32_t(remaining))
        dataSize = uint32_t(remaining);
    const long frames = long(dataSize / uint32_t(m_blockAlign));
    m_length = int32_t((frames / lengthGranule * lengthGranule + lengthGranule) / divisor);
    m_samples.reset(new int16_t[size_t(m_length) + paddingSamples]());

    const int bytesPerSample = m_blockAlign / m_channels;
    std::vector<unsigned char> frame(static_cast<size_t>(m_blockAlign));
    m_writeIndex = 0;
    while (m_writeIndex < m_length) {
        std::fill(frame.begin(), frame.end(), 0);
        if (std::fread(frame.data(), 1, frame.size(), file.get()) == 0)
            break;
        int16_t sample = 0;
        if (bytesPerSample == 1)
            sample = int16_t(uint16_t((frame[0] ^ 0x80) << 8));
        else if (bytesPerSample == 2)
            sample = int16_t(le16(frame.data()));
        m_samples[m_writeIndex++] = sample;
    }
    return true;
}
