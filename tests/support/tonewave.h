#ifndef TESTS_SUPPORT_TONEWAVE_H
#define TESTS_SUPPORT_TONEWAVE_H

#include <cstdint>
#include <string>
#include <vector>

// Test tones for the simulated board's `wav` signal: each channel its own
// sequence of 1 kHz sines (a level is the sine's peak in dBFS) and silences,
// written as a 16-bit wave file at 48 kHz; a channel shorter than the
// longest is filled up with silence. Positions in the file are sample
// positions of the board's inputs, which start playing it with the first
// frame the processors measure.
class ToneWave
{
public:
    static const int Rate = 48000;

    explicit ToneWave(int channels);

    ToneWave &tone(int channel, double seconds, double dbfs);
    ToneWave &silence(int channel, double seconds);
    // A sine whose level moves evenly in dB from one level to the other.
    ToneWave &ramp(int channel, double seconds, double fromDbfs, double toDbfs);
    void write(const std::string &path) const;

private:
    void append(int channel, double seconds, double fromDbfs, double toDbfs);

    std::vector<std::vector<int16_t>> m_channels;
};

#endif
