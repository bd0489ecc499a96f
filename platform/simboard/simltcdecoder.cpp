/*
 * Decodes biphase-mark timecode from raw samples: push counts the samples between sign changes,
 * crossing sorts each interval into a half or a whole bit, and shift slides the bit into an 80-bit
 * window and tests the window for a frame after every bit.
 */
#include "platform/simboard/simltcdecoder.h"

#include <algorithm>

SimLtcDecoder::SimLtcDecoder(int sampleRate)
    : m_bitSamples(double(sampleRate > 0 ? sampleRate : 48000)
                   / (SimLtcFrame::Bits * SimLtcFrame::FramesPerSecond))
{
}

void SimLtcDecoder::push(const float *samples, int count)
{
    for (int i = 0; i < count; ++i) {
        ++m_sinceCrossing;
        ++m_sinceFrame;
        const bool positive = samples[i] > 0.0f;
        if (positive != m_positive) {
            m_positive = positive;
            crossing(m_sinceCrossing);
            m_sinceCrossing = 0;
        }
    }
    if (m_sinceFrame > 2 * SimLtcFrame::Bits * m_bitSamples)
        m_valid = false;
}

void SimLtcDecoder::crossing(int interval)
{
    // At 48 kHz a bit is 24 samples, so intervals under 6 or over 36 reset, under 18 are half bits
    // and 18 to 36 whole bits.
    if (interval < m_bitSamples / 4 || interval > 1.5 * m_bitSamples) {
        // Noise or a pause: start over.
        m_halfPending = false;
        m_received = 0;
        return;
    }
    if (interval < 0.75 * m_bitSamples) {
        if (m_halfPending)
            shift(1);
        m_halfPending = !m_halfPending;
        return;
    }
    m_halfPending = false;
    shift(0);
}

void SimLtcDecoder::shift(uint8_t bit)
{
    std::rotate(m_bits.begin(), m_bits.begin() + 1, m_bits.end());
    m_bits.back() = bit;
    m_received = std::min(m_received + 1, SimLtcFrame::Bits);
    if (m_received == SimLtcFrame::Bits && SimLtcFrame::fromBits(m_bits, &m_frame)) {
        m_valid = true;
        m_sinceFrame = 0;
    }
}
