#include "dsp/ebuloudnesscalculator.h"

#include "config/globalconfig.h"
#include "dsp/dsp.h"
#include "dsp/dspmeterscales.h"
#include "utility/dspvalueformat.h"
#include "utility/microseconds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const int binsPerStep = 200;
const int32_t fullLoudnessBin = std::numeric_limits<int32_t>::max();
// A value this long after the last entry is always entered.
const int64_t maximumDropInterval = 399999;
const float lowestThreshold = -70.0f;
const float noResult = -99.0f;

} // namespace

EbuLoudnessCalculator::EbuLoudnessCalculator(const DspMeterScale *scale, bool absoluteGateOn,
                                             float absoluteGate, bool relativeGateOn,
                                             float relativeGate, float offset, float alignment,
                                             int frameStep)
    : m_scale(scale)
    , m_absoluteGateOn(absoluteGateOn)
    , m_absoluteGate(absoluteGate)
    , m_relativeGateOn(relativeGateOn)
    , m_relativeGate(relativeGate)
    , m_offset(offset)
    , m_alignment(alignment)
    , m_frameStep(frameStep)
{
    reset();
    // Bin k stands for the level (k - K) / 20 + 0.025 dB, in single precision.
    for (int k = 0; k < BinCount; ++k)
        m_levels[k] = float(k - BinCount) / 20.0f + 0.025f;
    m_minimumInterval = int(float(frameStep) / globalConfig.getFrameRate() * 1000000.0f);
    m_lastEntryTime = 0;
}

void EbuLoudnessCalculator::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int k = 0; k < BinCount; ++k) {
        m_counts[k] = 0;
        m_energies[k] = 0.0f;
    }
    m_result = -70.0f;
    m_positionWord = 0;
    m_levelWord = 0;
    m_summationPosition = 0;
    m_absoluteEnergy = 0.0f;
    m_absoluteCount = 0;
    m_relativeEnergy = 0.0f;
    m_relativeCount = 0;
    m_relativeThreshold = 0.0f;
}

void EbuLoudnessCalculator::update(int word)
{
    updateHistogram(word);
}

// The level in single precision, truncated toward zero; a word of 0 (minus
// infinity) goes to the lowest bin and one with bit 23 set, taken as a plain
// integer, above full scale to the highest.
int EbuLoudnessCalculator::binOfWord(int word)
{
    if (word <= 0)
        return 0;
    const float bin = (20.0f * std::log10(float(word) / 8388607.0f) + 100.0f) * 20.0f;
    if (!(bin > 0.0f))
        return 0;
    if (bin >= float(BinCount - 1))
        return BinCount - 1;
    return int(bin);
}

void EbuLoudnessCalculator::updateHistogram(int word)
{
    if (m_frameStep > 1) {
        const int64_t now = getMicroseconds();
        const int64_t since = now - m_lastEntryTime;
        if (since >= 0 && since <= maximumDropInterval && since < m_minimumInterval)
            return;
        m_lastEntryTime = now;
    }
    const int bin = binOfWord(word);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_counts[bin] != fullLoudnessBin)
        ++m_counts[bin];
    // The bin's power in double precision, used in single precision.
    const float f = float(std::pow(10.0, double(m_levels[bin]) / 20.0));
    m_energies[bin] = float(m_counts[bin]) * f * f;
}

// Demo data stand for no converter: their levels are read as they are.
float EbuLoudnessCalculator::gateShift() const
{
    return dspDemoDataMode ? 0.0f : m_alignment;
}

void EbuLoudnessCalculator::updateSum()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int end = std::min(m_summationPosition + binsPerStep, BinCount);
    const float shift = gateShift();
    for (int i = m_summationPosition; i < end; ++i) {
        const float level = m_levels[i];
        if (!m_absoluteGateOn || level + shift >= m_absoluteGate) {
            m_absoluteCount += m_counts[i];
            m_absoluteEnergy += m_energies[i];
        }
        if (m_relativeGateOn) {
            if (level >= m_relativeThreshold) {
                m_relativeCount += m_counts[i];
                m_relativeEnergy += m_energies[i];
            }
        } else {
            m_relativeCount = m_absoluteCount;
            m_relativeEnergy = m_absoluteEnergy;
        }
    }
    m_summationPosition = end;
    if (end == BinCount)
        completePass();
}

// The threshold for the next pass, and the result of this one. The relative
// gate of a pass is the threshold of the pass before: after reset 0 dB, so
// the first pass with the relative gate on gives no result (-99 dB).
void EbuLoudnessCalculator::completePass()
{
    float mean = 0.0f;
    if (m_absoluteEnergy != 0.0f && m_absoluteCount != 0)
        mean = m_absoluteEnergy / float(m_absoluteCount);
    // The threshold is kept in the words' level; its floor is a loudness
    // as read.
    const float shift = gateShift();
    m_relativeThreshold = 10.0f * std::log10(mean) + m_relativeGate;
    if (!(m_relativeThreshold + shift >= lowestThreshold))
        m_relativeThreshold = lowestThreshold - shift;

    float level = noResult;
    if (m_relativeEnergy != 0.0f && m_relativeCount != 0)
        level = 10.0f * std::log10(m_relativeEnergy / float(m_relativeCount));
    if (!dspDemoDataMode)
        level += m_offset;
    m_result = level;
    m_levelWord = dbToDspWord(level);
    m_positionWord = dspScalePositionWord(m_scale, level);

    m_absoluteCount = 0;
    m_absoluteEnergy = 0.0f;
    m_relativeCount = 0;
    m_relativeEnergy = 0.0f;
    m_summationPosition = 0;
}

int EbuLoudnessCalculator::positionWord() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_positionWord;
}

int EbuLoudnessCalculator::levelWord() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_levelWord;
}

float EbuLoudnessCalculator::result() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_result;
}

int EbuLoudnessCalculator::count(int bin) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_counts[bin];
}
