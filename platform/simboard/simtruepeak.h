#ifndef PLATFORM_SIMBOARD_SIMTRUEPEAK_H
#define PLATFORM_SIMBOARD_SIMTRUEPEAK_H

#include <array>

// True-peak level of one input as ITU-R BS.1770 measures it: the signal
// oversampled to at least 192 kHz (four times at 48 kHz, twice at 96 kHz)
// by a 48-tap interpolation filter, and the largest magnitude of the
// oversampled values.
class SimTruePeak
{
public:
    static constexpr int TapsPerPhase = 12;
    static constexpr int MaxFactor = 4;

    void setSampleRate(int sampleRate);
    // Takes one sample and returns the largest magnitude among the values
    // it adds (the sample itself included).
    float push(float sample);
    void clear();

private:
    int m_factor = 4;
    std::array<std::array<float, TapsPerPhase>, MaxFactor> m_phases{};
    std::array<float, 2 * TapsPerPhase> m_history{}; // written twice: no wrap in the loop
    int m_position = 0;
};

#endif
