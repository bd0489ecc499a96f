/*
 * Generates biphase-mark timecode one sample per next call: the level flips at every bit boundary
 * and again mid-bit for a 1, and after bit 79 the time advances a frame and its bits are loaded.
 */
#include "platform/simboard/simltcencoder.h"

SimLtcEncoder::SimLtcEncoder(int sampleRate, SimLtcFrame start, double amplitude)
    : m_bitSamples(double(sampleRate) / (SimLtcFrame::Bits * SimLtcFrame::FramesPerSecond))
    , m_amplitude(amplitude)
    , m_frame(start)
{
    beginFrame();
}

void SimLtcEncoder::beginFrame()
{
    m_bits = m_frame.bits();
    m_bit = 0;
}

float SimLtcEncoder::next()
{
    if (m_phase >= m_bitSamples) {
        // Subtracting keeps the fraction, so at 44.1 kHz bits of 22.05 samples average out.
        m_phase -= m_bitSamples;
        m_middleDone = false;
        m_level = -m_level;
        if (++m_bit == SimLtcFrame::Bits) {
            m_frame.frames = (m_frame.frames + 1) % SimLtcFrame::FramesPerDay;
            beginFrame();
        }
    }
    if (!m_middleDone && m_phase >= m_bitSamples / 2) {
        m_middleDone = true;
        if (m_bits[size_t(m_bit)])
            m_level = -m_level;
    }
    m_phase += 1.0;
    return float(m_level * m_amplitude);
}
