/*
 * Adds up the squares of the calibration words per channel and turns the sums into a level in dB
 * and a correction against the reference level.
 */
#include "menu/adccalibration.h"

#include <cmath>

void AdcCalibration::reset()
{
    m_sums[0] = m_sums[1] = 0.0;
    m_count = 0;
}

int AdcCalibration::feed(const uint32_t *words, int count)
{
    int taken = 0;
    for (; taken < count && m_count < WordCount; ++taken, ++m_count) {
        // Sign extension of the 24-bit field: 0x800000 becomes -8388608 and 0xFFFFFF becomes -1.
        int sample = int(words[taken] & 0xFFFFFF);
        if (sample > 8388607)
            sample -= 16777216;
        const double x = sample / 8388607.0;
        m_sums[m_count & 1] += x * x;
    }
    return taken;
}

double AdcCalibration::level(int channel) const
{
    const double sum = m_sums[channel & 1];
    // Twice the mean square over the channel's WordCount/2 samples, so a full-scale sine (mean
    // square 0.5) reads 0 dB; a sum of zero gives minus infinity, which is returned unrounded.
    const double value = 10.0 * std::log10((sum + sum) / (WordCount / 2));
    if (!std::isfinite(value))
        return value;
    const double rounded = value * 1000.0 + (value < 0 ? -0.25 : 0.25);
    return std::trunc(rounded) / 1000.0;
}

double AdcCalibration::correctionFor(double level)
{
    return ReferenceLevel - level;
}

bool AdcCalibration::isAcceptable(double correction)
{
    return std::fabs(correction) < MaxCorrection;
}
