/*
 * Measures a true peak per sample: setSampleRate picks the oversampling factor and builds one
 * interpolation branch per oversampled value, and push stores the sample in a doubled history and
 * runs every branch over the newest TapsPerPhase samples. setSampleRate clears the history, so a
 * rate change discards the earlier samples.
 */
#include "platform/simboard/simtruepeak.h"

#include <algorithm>
#include <cmath>

namespace {

const double Pi = 3.14159265358979323846;

// Zeroth-order modified Bessel function, for the Kaiser window.
double besselI0(double x)
{
    double sum = 1.0;
    double term = 1.0;
    // Sums the series (x/2)^(2k) / (k!)^2 for k up to 24.
    for (int k = 1; k < 25; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

} // namespace

void SimTruePeak::setSampleRate(int sampleRate)
{
    // Rounds 192000 / rate up and limits it to 1 to 4: 48000 gives 4, 96000 gives 2, and 44100
    // gives 5, which is clamped to 4.
    m_factor = std::clamp((192000 + sampleRate - 1) / std::max(sampleRate, 1), 1, MaxFactor);
    // A Kaiser-windowed sinc low-pass at the input's Nyquist frequency,
    // split into one polyphase branch per oversampled value; each branch
    // passes a constant unchanged.
    const int taps = TapsPerPhase * m_factor;
    const double beta = 6.0;
    const double centre = (taps - 1) / 2.0;
    for (int phase = 0; phase < m_factor; ++phase) {
        double sum = 0.0;
        for (int k = 0; k < TapsPerPhase; ++k) {
            // Branch `phase` takes every m_factor-th tap of the full filter, starting at `phase`.
            const int n = k * m_factor + phase;
            const double x = (n - centre) / m_factor;
            const double sinc = x == 0.0 ? 1.0 : std::sin(Pi * x) / (Pi * x);
            const double r = (n - centre) / centre;
            const double window = besselI0(beta * std::sqrt(std::max(0.0, 1.0 - r * r))) / besselI0(beta);
            m_phases[size_t(phase)][size_t(k)] = float(sinc * window);
            sum += sinc * window;
        }
        // Scaling each branch to a sum of 1 lets a constant pass unchanged.
        for (float &tap : m_phases[size_t(phase)])
            tap = float(tap / sum);
    }
    clear();
}

void SimTruePeak::clear()
{
    m_history.fill(0.0f);
    m_position = 0;
}

float SimTruePeak::push(float sample)
{
    m_history[size_t(m_position)] = sample;
    // The second copy keeps the window contiguous.
    m_history[size_t(m_position + TapsPerPhase)] = sample;
    m_position = (m_position + 1) % TapsPerPhase;
    // Newest sample last: the window is m_history[m_position .. + TapsPerPhase).
    const float *window = m_history.data() + m_position;
    float peak = std::fabs(sample);
    for (int phase = 0; phase < m_factor; ++phase) {
        const std::array<float, TapsPerPhase> &taps = m_phases[size_t(phase)];
        float value = 0.0f;
        for (int k = 0; k < TapsPerPhase; ++k)
            value += taps[size_t(k)] * window[TapsPerPhase - 1 - k];
        peak = std::max(peak, std::fabs(value));
    }
    return peak;
}
