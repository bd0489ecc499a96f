#ifndef UTILITY_WAVEFILEREADER_H
#define UTILITY_WAVEFILEREADER_H

#include <cstdint>
#include <memory>
#include <string>

class QFile;

// The first channel of a linear-PCM wave file of 8- or 16-bit samples as
// 16-bit samples, read completely by the constructor. `divisor` shortens the
// buffer to that fraction of the file. A file that cannot be read, is
// malformed, has samples of another kind or more than the player can hold
// gives a warning and an empty reader (length 0).
class WaveFileReader
{
public:
    WaveFileReader(const std::string &path, int divisor);

    int formatTag() const { return m_formatTag; }
    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }
    int byteRate() const { return m_byteRate; }
    int blockAlign() const { return m_blockAlign; }
    // Positions 0 to length() - 1 are valid.
    const int16_t *samples() const { return m_samples.get(); }
    int length() const { return m_length; }
    int writeIndex() const { return m_writeIndex; }

private:
    bool read(const std::string &path, int divisor);
    bool findData(QFile &file, const std::string &path, int &bitsPerSample, int64_t &dataSize);
    bool readFormat(QFile &file, const std::string &path, int64_t size, int &bitsPerSample);
    void readSamples(QFile &file, int64_t dataSize, int bytesPerSample);
    void makeEmpty();

    int32_t m_formatTag = 0;
    int32_t m_channels = 0;
    int32_t m_sampleRate = 0;
    int32_t m_byteRate = 0;
    int32_t m_blockAlign = 0;
    std::unique_ptr<int16_t[]> m_samples;
    int32_t m_length = 0;
    int32_t m_writeIndex = 0;
};

#endif
