#ifndef PLATFORM_SIMBOARD_SIMWAVEFILE_H
#define PLATFORM_SIMBOARD_SIMWAVEFILE_H

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// A wave file as the simulated inputs play it: every channel of a linear-PCM
// (8, 16, 24 or 32 bits) or 32-bit float file, as fractions of full scale.
// The board stays below the program's libraries, so it reads the RIFF
// chunks itself. A file that cannot be read or holds another kind of data
// gives a warning on standard error and no samples.
class SimWaveFile
{
public:
    // At most this many samples (all channels) are read: about three
    // minutes of stereo at 48 kHz; a longer file is cut there.
    static constexpr size_t MaxSamples = 16 * 1024 * 1024;
    // Samples are limited to this many times full scale (a float file may
    // hold anything); samples that are no numbers read as 0.
    static constexpr float MaxSample = 4.0f;

    explicit SimWaveFile(const std::string &path);

    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }
    // Sample frames held.
    size_t length() const { return m_channels > 0 ? m_samples.size() / size_t(m_channels) : 0; }
    float sample(size_t frame, int channel) const
    {
        return m_samples[frame * size_t(m_channels) + size_t(channel)];
    }

private:
    bool read(const std::string &path);
    bool readData(std::istream &in, uint32_t size, int bytes, bool isFloat);

    int m_channels = 0;
    int m_sampleRate = 0;
    std::vector<float> m_samples; // interleaved
};

#endif
