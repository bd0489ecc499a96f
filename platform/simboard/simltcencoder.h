#ifndef PLATFORM_SIMBOARD_SIMLTCENCODER_H
#define PLATFORM_SIMBOARD_SIMLTCENCODER_H

#include "platform/simboard/simltcframe.h"

#include <array>
#include <cstdint>

// A running longitudinal timecode as an audio signal: a square wave of the
// given peak that carries the frames from the starting time on, one frame
// each 1/25 s, over midnight to 00:00:00:00.
class SimLtcEncoder
{
public:
    SimLtcEncoder(int sampleRate, SimLtcFrame start, double amplitude);

    float next();

private:
    void beginFrame();

    double m_bitSamples;
    double m_amplitude;
    SimLtcFrame m_frame;
    std::array<uint8_t, SimLtcFrame::Bits> m_bits{};
    int m_bit = 0;
    double m_phase = 0.0; // samples into the bit
    bool m_middleDone = false;
    double m_level = 1.0;
};

#endif
