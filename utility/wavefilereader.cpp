#include "utility/wavefilereader.h"

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace {

const int emptySamples = 256;
const int lengthGranule = 512;
const int paddingSamples = 10000;
// The player counts its position in an int: a reader holds at most this
// many samples besides the padding.
const int64_t maximumLength = std::numeric_limits<int32_t>::max() - paddingSamples;
// The data is read in blocks of about this many bytes (at least one frame).
const int64_t bytesPerRead = 65536;
// The part of the format chunk the reader uses; the rest is skipped.
const int formatBytes = 16;

uint32_t le32(const unsigned char *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t le16(const unsigned char *p)
{
    return uint16_t(p[0] | p[1] << 8);
}

int64_t readBytes(QFile &file, unsigned char *data, int64_t count)
{
    return file.read(reinterpret_cast<char *>(data), count);
}

// One warning line; `message` holds one %s for the path.
void warn(const char *message, const std::string &path)
{
    std::printf("warning: WaveFileReader::WaveFileReader: ");
    std::printf(message, path.c_str());
    std::printf("\n");
    std::fflush(stdout);
}

// One sample from the first channel of a frame: unsigned bytes with the
// sign bit inverted and moved to the top, or little-endian 16-bit values.
int16_t firstChannelSample(const unsigned char *frame, int bytesPerSample)
{
    if (bytesPerSample == 1)
        return int16_t(uint16_t((frame[0] ^ 0x80) << 8));
    return int16_t(le16(frame));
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
// holds, sizes and positions are 64-bit, and a malformed file or one the
// player cannot play is refused with a warning instead of ending the
// program or playing silence.
bool WaveFileReader::read(const std::string &path, int divisor)
{
    QFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug("error reading wave file %s", path.c_str());
        return false;
    }
    unsigned char header[12];
    if (readBytes(file, header, 12) != 12) {
        warn("error reading header of wave file %s", path);
        return false;
    }
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) {
        warn("no wave file format: %s", path);
        return false;
    }
    int bitsPerSample = 0;
    int64_t dataSize = 0;
    if (!findData(file, path, bitsPerSample, dataSize))
        return false;
    if (m_blockAlign <= 0 || m_channels <= 0 || m_blockAlign < m_channels || divisor <= 0) {
        warn("invalid format of wave file: %s", path);
        return false;
    }
    const int bytesPerSample = m_blockAlign / m_channels;
    if ((bytesPerSample != 1 && bytesPerSample != 2) || m_blockAlign != bytesPerSample * m_channels
        || bitsPerSample != 8 * bytesPerSample) {
        warn("only 8 and 16 bit samples are supported, file: %s", path);
        return false;
    }
    // A data size beyond the end of the file counts only what is there.
    dataSize = std::min(dataSize, std::max<int64_t>(file.size() - file.pos(), 0));
    const int64_t frames = dataSize / m_blockAlign;
    const int64_t length = (frames / lengthGranule * lengthGranule + lengthGranule) / divisor;
    if (length > maximumLength) {
        warn("too many samples in wave file %s", path);
        return false;
    }
    m_samples.reset(new (std::nothrow) int16_t[size_t(length) + paddingSamples]());
    if (!m_samples) {
        std::printf("warning: WaveFileReader::WaveFileReader: out of memory error\n");
        std::fflush(stdout);
        return false;
    }
    m_length = int32_t(length);
    readSamples(file, dataSize, bytesPerSample);
    return true;
}

// Walks the chunks up to the data chunk, taking the format from the format
// chunk on the way. Chunks are word-aligned: an odd-sized chunk is followed
// by a pad byte.
bool WaveFileReader::findData(QFile &file, const std::string &path, int &bitsPerSample, int64_t &dataSize)
{
    while (true) {
        unsigned char chunk[8];
        const int64_t n = readBytes(file, chunk, 8);
        if (n != 8) {
            std::printf("warning: WaveFileReader::WaveFileReader: error reading chunk of wave "
                        "file %s, result: %i\n", path.c_str(), int(std::max<int64_t>(n, 0)));
            std::fflush(stdout);
            return false;
        }
        const int64_t size = le32(chunk + 4);
        if (std::memcmp(chunk, "data", 4) == 0) {
            dataSize = size;
            return true;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (!readFormat(file, path, size, bitsPerSample))
                return false;
        } else if (!file.seek(file.pos() + size)) {
            warn("error reading chunk of wave file %s", path);
            return false;
        }
        if (size % 2 != 0 && !file.seek(file.pos() + 1)) {
            warn("error reading chunk of wave file %s", path);
            return false;
        }
    }
}

// The whole chunk must be in the file; its first 16 bytes hold what the
// reader uses.
bool WaveFileReader::readFormat(QFile &file, const std::string &path, int64_t size, int &bitsPerSample)
{
    unsigned char format[formatBytes];
    if (size < formatBytes || size > file.size() - file.pos() || readBytes(file, format, formatBytes) != formatBytes
        || !file.seek(file.pos() + size - formatBytes)) {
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
    bitsPerSample = le16(&format[14]);
    return true;
}

// One sample per frame from the data chunk, up to the length; a last partial
// frame still gives a sample (the missing bytes count as 0).
void WaveFileReader::readSamples(QFile &file, int64_t dataSize, int bytesPerSample)
{
    const int64_t framesPerRead = std::max<int64_t>(bytesPerRead / m_blockAlign, 1);
    std::vector<unsigned char> block(static_cast<size_t>(framesPerRead * m_blockAlign));
    int64_t left = dataSize;
    m_writeIndex = 0;
    while (m_writeIndex < m_length && left > 0) {
        const int64_t wanted = std::min<int64_t>({left, int64_t(block.size()),
                                                  int64_t(m_length - m_writeIndex) * m_blockAlign});
        const int64_t got = readBytes(file, block.data(), wanted);
        if (got <= 0)
            break;
        left -= got;
        const int64_t frames = (got + m_blockAlign - 1) / m_blockAlign;
        std::fill(block.begin() + got, block.begin() + frames * m_blockAlign, 0);
        for (int64_t k = 0; k < frames; ++k)
            m_samples[m_writeIndex++] = firstChannelSample(&block[size_t(k * m_blockAlign)], bytesPerSample);
    }
}
