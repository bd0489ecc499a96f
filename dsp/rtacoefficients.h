#ifndef DSP_RTACOEFFICIENTS_H
#define DSP_RTACOEFFICIENTS_H

#include <array>
#include <vector>

// The words of the spectrum analyser program that are computed from the
// instrument's settings and the sample rate: the control word, the
// reference word, the averaging block of the five analysis stages and the
// downmix gains.
class RtaCoefficients
{
public:
    enum { AverageWords = 23, DownmixWords = 18, DownmixInputs = 16 };
    // Ballistics: the RtaBallistics items.
    enum Ballistics { Impulse, Fast, Slow, Peak };

    struct Settings
    {
        int weightingFilter = 0; // RtaWeightingFilter: 0 linear, 1 A, 2 C
        bool highpassFilter = false;
        int range = 1;           // RtaRange: 0 LF, 1 Norm
        int filter = 0;          // RtaFilter: 0 1/3 octave, 1 1/6 octave
    };

    using AverageBlock = std::array<int, AverageWords>;
    using DownmixBlock = std::array<int, DownmixWords>;

    // Bit 13 (tables written) is the caller's.
    static int controlWord(const Settings &settings, int sampleRate);
    static const int TablesWritten = 0x2000;
    // The reference level in dB as a Q20 word, at most 0x7FFFFF.
    static int referenceWord(float referenceDb);
    // The averaging block of a ballistics setting (outside the table: fast).
    static AverageBlock averageBlock(int ballistics, int sampleRate);
    static AverageBlock averageBlock(float cutOff, float decay, int sampleRate);
    // The gains of the processor inputs in the channel bitmask (bits 0..15),
    // each 2097152 / sqrt(n), then 0x10000 and the reference word.
    static DownmixBlock downmixBlock(unsigned bitmask, int referenceWord);
};

#endif
