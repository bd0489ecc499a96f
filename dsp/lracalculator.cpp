#include "dsp/lracalculator.h"

#include "dsp/dsp.h"
#include "utility/dspvalueformat.h"

#include <cmath>
#include <limits>

namespace {

const int32_t fullRangeBin = std::numeric_limits<int32_t>::max();
// Values needed above the gate before the percentiles mean anything.
const int minimumValues = 10;

// int((value + 70) x 20) >= 0, truncated toward zero: above -70.05 dB.
// Minus infinity and NaN are below.
bool isAboveFloor(float value)
{
    return (value + 70.0f) * 20.0f > -1.0f;
}

// The bin of a level, limited to the histogram; minus infinity and NaN go to
// bin 0.
int binOfLevel(float value)
{
    const float bin = (value + 70.0f) * 20.0f;
    if (!(bin > 0.0f))
        return 0;
    if (bin >= float(LraCalculator::BinCount - 1))
        return LraCalculator::BinCount - 1;
    return int(bin);
}

// Truncation toward zero into an int, the lowest int for minus infinity and
// NaN, the highest above its range.
int truncateToInt(double value)
{
    if (!(value > double(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(value);
}

} // namespace

LraCalculator::LraCalculator(float relativeGate, float alignment)
    : m_relativeGate(relativeGate)
    , m_alignment(alignment)
{
    for (int k = 0; k < BinCount; ++k) {
        m_levels[k] = float(k - BinCount) / 20.0f + 0.025f;
        m_levelHundredths[k] = int(double(m_levels[k]) * 100.0);
    }
    reset();
}

void LraCalculator::reset()
{
    for (int32_t &count : m_counts)
        count = 0;
    m_range = 0.0f;
    m_readIndex = RingSize / 2;
    m_writeIndex = 0;
    for (float &value : m_ring)
        value = -INFINITY;
    m_resultWord = 0;
    m_energy = 0;
    m_entries = 0;
}

void LraCalculator::update(float value)
{
    if (!dspDemoDataMode)
        value += m_alignment;
    m_ring[m_writeIndex] = value;
    m_writeIndex = (m_writeIndex + 1) % RingSize;
    m_readIndex = (m_readIndex + 1) % RingSize;
    // The write index now points at the oldest value of the window.
    if (!isAboveFloor(value) || !isAboveFloor(m_ring[m_writeIndex]) || !isAboveFloor(m_ring[m_readIndex]))
        return;
    enter(m_ring[m_readIndex]);
    computeRange();
}

void LraCalculator::enter(float value)
{
    const int bin = binOfLevel(value);
    if (m_counts[bin] != fullRangeBin)
        ++m_counts[bin];
    // Powers in squared processor units, all in single precision.
    const float f = float(std::pow(10.0, double(m_levels[bin]) / 20.0));
    const float fullScaleSquared = float(8388607.0 * 8388607.0);
    m_energy += int64_t(f * f * fullScaleSquared);
    ++m_entries;
}

void LraCalculator::computeRange()
{
    const float meanPower = float(m_energy / m_entries) / 8388607.0f / 8388607.0f;
    const int gate =
        truncateToInt(double(10.0f * std::log10(meanPower) + m_relativeGate) * 100.0);
    int first = 0;
    while (first < BinCount && m_levelHundredths[first] < gate)
        ++first;
    int64_t aboveGate = 0;
    for (int k = first; k < BinCount; ++k)
        aboveGate += m_counts[k];

    int64_t lowRemainder = aboveGate / 10;
    int64_t highRemainder = aboveGate * 95 / 100;
    float low = 0.0f;
    float high = 0.0f;
    for (int k = first; k < BinCount; ++k) {
        const int64_t n = m_counts[k];
        if (n == 0)
            continue;
        if (lowRemainder > 0) {
            lowRemainder -= n;
            if (lowRemainder <= 0)
                low = m_levels[k];
        }
        if (highRemainder > 0) {
            highRemainder -= n;
            if (highRemainder <= 0)
                high = m_levels[k];
        }
    }
    // With fewer than ten values above the gate the lower percentile is
    // never found: no range rather than the upper level below 0 dB.
    const bool measured = m_entries >= minimumValues && aboveGate >= minimumValues;
    m_range = measured ? high - low : 0.0f;
    m_resultWord = int(std::pow(10.0f, -m_range / 20.0f) * 8388607.0f) | dspReciprocalBit;
}
