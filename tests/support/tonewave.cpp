/*
 * Keeps one sample vector per channel; tone, silence and ramp append 48 kHz samples to one channel
 * and return the object for chaining, and write pads and interleaves all channels into one 16-bit
 * wave file.
 */
#include "support/tonewave.h"

#include "support/wavefilewriter.h"

#include <algorithm>
#include <cmath>

namespace {

const double frequency = 1000.0;
const double fullScale = 32767.0;
const double pi = 3.14159265358979323846;

} // namespace

ToneWave::ToneWave(int channels) : m_channels(size_t(std::max(channels, 1)))
{
}

ToneWave &ToneWave::tone(int channel, double seconds, double dbfs)
{
    append(channel, seconds, dbfs, dbfs);
    return *this;
}

ToneWave &ToneWave::silence(int channel, double seconds)
{
    // at() throws std::out_of_range for a channel outside the constructor's count.
    std::vector<int16_t> &samples = m_channels.at(size_t(channel));
    samples.insert(samples.end(), size_t(std::max(std::lround(seconds * Rate), 0L)), 0);
    return *this;
}

ToneWave &ToneWave::ramp(int channel, double seconds, double fromDbfs, double toDbfs)
{
    append(channel, seconds, fromDbfs, toDbfs);
    return *this;
}

// The sine keeps its phase from the start of the channel.
void ToneWave::append(int channel, double seconds, double fromDbfs, double toDbfs)
{
    std::vector<int16_t> &samples = m_channels.at(size_t(channel));
    const long count = std::lround(seconds * Rate);
    for (long i = 0; i < count; ++i) {
        // The level goes linearly in dB from fromDbfs and stops one step short of toDbfs: 48
        // samples from -20 to 0 dB put sample 24 at -10 dB and the last at about -0.4 dB.
        const double db = fromDbfs + (toDbfs - fromDbfs) * double(i) / double(count);
        const double amplitude = fullScale * std::pow(10.0, db / 20.0);
        // The phase is counted from the channel's whole length, silences included, so a tone after
        // a silence goes on with the phase it would have had; 48 samples make one 1 kHz period.
        const double phase = 2.0 * pi * frequency * double(samples.size()) / Rate;
        // The clamp matters only above 0 dBFS, where the peak would pass 32767.
        samples.push_back(int16_t(std::clamp(std::lround(amplitude * std::sin(phase)), -32767L, 32767L)));
    }
}

void ToneWave::write(const std::string &path) const
{
    size_t length = 0;
    for (const std::vector<int16_t> &samples : m_channels)
        length = std::max(length, samples.size());
    std::vector<int16_t> interleaved(length * m_channels.size(), 0);
    for (size_t c = 0; c < m_channels.size(); ++c) {
        for (size_t i = 0; i < m_channels[c].size(); ++i)
            interleaved[i * m_channels.size() + c] = m_channels[c][i];
    }
    writeWaveFile16(path, int(m_channels.size()), interleaved);
}
