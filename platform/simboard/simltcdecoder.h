#ifndef PLATFORM_SIMBOARD_SIMLTCDECODER_H
#define PLATFORM_SIMBOARD_SIMLTCDECODER_H

#include "platform/simboard/simltcframe.h"

#include <array>
#include <cstdint>

// Reads longitudinal timecode at 25 frames a second from an audio signal by
// the intervals between its zero crossings: a half-bit interval twice is a
// 1, a whole-bit interval a 0. A frame counts once its sync word arrives;
// without one for two frame periods the timecode is no longer valid.
class SimLtcDecoder
{
public:
    explicit SimLtcDecoder(int sampleRate);

    void push(const float *samples, int count);
    bool isValid() const { return m_valid; }
    const SimLtcFrame &frame() const { return m_frame; }

private:
    void crossing(int interval);
    void shift(uint8_t bit);

    double m_bitSamples;
    std::array<uint8_t, SimLtcFrame::Bits> m_bits{};
    int m_received = 0;  // bits in m_bits, up to a frame
    bool m_positive = false;
    bool m_halfPending = false;
    int m_sinceCrossing = 0;
    int m_sinceFrame = 0;
    bool m_valid = false;
    SimLtcFrame m_frame;
};

#endif
