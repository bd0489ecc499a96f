/*
 * Wraps the radar loudness engine behind one mutex, so that each public call that touches the
 * engine, queues or cached results runs under the lock. setup clamps the wanted settings to the
 * engine's ranges, then initialises the engine and applies them, recording Ready or Failed.
 * queueLevels and queueTruePeak scale each incoming value and buffer it. processQueued hands the
 * buffers to the engine in one batch, empties them and caches the results that results() returns.
 * Correction factors are applied at queuing time, so setCorrection affects only values queued
 * after it.
 */
#include "radarenginebinding.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

const float slidingSpans[] = { 3.0f, 6.0f, 10.0f, 15.0f, 30.0f, 60.0f, 120.0f, 240.0f, 480.0f };
// A settings index picks an entry by position: slidingSpan(2) gives 10 s, and maxWindow(0) gives
// 0.4 s.
const float maxWindows[] = { 0.4f, 3.0f, 4.0f, 5.0f, 10.0f };

// The engine's accepted range of each settings field.
struct SettingRange
{
    // Member pointer, so one loop in clamped can check each float field against its own limits.
    float RadarEngineSettings::*field;
    const char *name;
    float minimum;
    float maximum;
};

const SettingRange settingRanges[] = {
    { &RadarEngineSettings::target, "target", -36.0f, -6.0f },
    { &RadarEngineSettings::slidingTime, "sliding loudness span", 3.0f, 480.0f },
    { &RadarEngineSettings::maxTime, "loudness max window", 0.4f, 10.0f },
    { &RadarEngineSettings::overThreshold, "true-peak over threshold", -12.0f, 3.0f },
};

const float fullScale = 8388607.0f;
const float momentaryScale = 1.08406997f;
const float shortScale = 1.08244538f;
const float truePeakScale = 2.38418636e-07f;
const float levelBeforeFirstFrame = -120.0f;

// An index below 0 or at or past the table's end yields the caller's fallback, so slidingSpan(9)
// returns the fallback.
template <size_t N>
float lookUp(const float (&table)[N], int value, float fallback)
{
    if (value < 0 || value >= int(N))
        return fallback;
    return table[value];
}

} // namespace

RadarEngineBinding::RadarEngineBinding()
{
    // Until the engine first reports, every level reads as the floor value rather than as zero.
    m_results.programLoudness = levelBeforeFirstFrame;
    m_results.loudnessRange = levelBeforeFirstFrame;
    m_results.slidingLoudness = levelBeforeFirstFrame;
    m_results.loudnessMax = levelBeforeFirstFrame;
    m_results.truePeakMax = levelBeforeFirstFrame;
    m_results.truePeakOver = false;
    m_results.reserved = 0.0f;
    // Reserving QueueLimit up front means append never reallocates, because append stops pushing
    // once that size is reached.
    m_momentaryQueue.reserve(QueueLimit);
    m_shortQueue.reserve(QueueLimit);
    m_truePeakQueue.reserve(QueueLimit);
}

int RadarEngineBinding::setup(int mode, float frameRate, const RadarEngineSettings &wanted)
{
    bool changed = false;
    // Clamping happens before the lock is taken, since it touches no member state. For example, a
    // wanted target of -40 becomes -36 and prints a warning.
    const RadarEngineSettings settings = clamped(wanted, changed);

    QMutexLocker locker(&m_mutex);
    const int initStatus = m_engine.init(mode, frameRate);
    // An engine that was already initialised counts as success, so setup can be called again to
    // change the settings.
    if (initStatus != RadarLoudnessEngine::Ok && initStatus != RadarLoudnessEngine::AlreadyInitialised) {
        m_state = Failed;
        std::printf("warning: radar engine not available (mode %d, frame rate %.2f Hz, status %d)\n",
                    mode, double(frameRate), initStatus);
        return initStatus;
    }
    const int status = m_engine.applySettings(settings);
    if (status != RadarLoudnessEngine::Ok) {
        std::printf("warning: radar engine refused its settings (status %d)\n", status);
        m_state = Failed;
        return status;
    }
    m_state = Ready;
    return status;
}

RadarEngineBinding::EngineState RadarEngineBinding::engineState() const
{
    QMutexLocker locker(&m_mutex);
    return m_state;
}

bool RadarEngineBinding::settings(RadarEngineSettings &settings) const
{
    QMutexLocker locker(&m_mutex);
    return m_engine.getSettings(settings) == RadarLoudnessEngine::Ok;
}

void RadarEngineBinding::setCorrection(float correction)
{
    QMutexLocker locker(&m_mutex);
    m_momentaryFactor = correction * momentaryScale;
    m_shortFactor = correction * shortScale;
    m_truePeakFactor = correction * truePeakScale;
}

void RadarEngineBinding::queueLevels(int momentaryWord, float shortDb)
{
    QMutexLocker locker(&m_mutex);
    // Both loudness queues are appended together, so they normally stay the same length for
    // processQueued.
    append(m_momentaryQueue, momentaryPower(momentaryWord, m_momentaryFactor));
    append(m_shortQueue, shortPower(shortDb, m_shortFactor));
}

void RadarEngineBinding::queueTruePeak(int highestPeakWord)
{
    QMutexLocker locker(&m_mutex);
    append(m_truePeakQueue, float(highestPeakWord) * m_truePeakFactor);
}

void RadarEngineBinding::processQueued()
{
    QMutexLocker locker(&m_mutex);
    // The engine takes momentary and short values in pairs, so only as many frames as the shorter
    // queue holds are processed.
    const int count = int(std::min(m_momentaryQueue.size(), m_shortQueue.size()));
    if (count > 0)
        m_engine.process(m_momentaryQueue.data(), m_shortQueue.data(), count);
    // True peaks go to the engine one at a time, after the loudness frames of the same batch.
    for (float peak : m_truePeakQueue)
        m_engine.updateTruePeak(peak);
    // The queues are emptied even when getResults fails, and the previously cached results then
    // stay in place.
    m_momentaryQueue.clear();
    m_shortQueue.clear();
    m_truePeakQueue.clear();
    RadarEngineResults results;
    if (m_engine.getResults(results) == RadarLoudnessEngine::Ok)
        m_results = results;
}

RadarEngineResults RadarEngineBinding::results() const
{
    QMutexLocker locker(&m_mutex);
    return m_results;
}

void RadarEngineBinding::setPaused(bool paused)
{
    QMutexLocker locker(&m_mutex);
    m_engine.setPaused(paused);
}

void RadarEngineBinding::reset()
{
    QMutexLocker locker(&m_mutex);
    m_engine.reset();
    RadarEngineResults results;
    if (m_engine.getResults(results) == RadarLoudnessEngine::Ok)
        m_results = results;
}

int RadarEngineBinding::getHistory(int speed, RadarHistory &history)
{
    // Any speed outside 1 .. RingCount-1, including 0 and negative values, reads ring 0.
    const int ring = speed >= 1 && speed < RadarLoudnessEngine::RingCount ? speed : 0;
    QMutexLocker locker(&m_mutex);
    RadarHistoryView view;
    const int status = m_engine.getHistory(ring, view);
    if (status != RadarLoudnessEngine::Ok)
        return status;
    std::copy(view.values, view.values + RadarLoudnessEngine::RingEntries, std::begin(history.values));
    history.position = view.position;
    return status;
}

int RadarEngineBinding::queuedFrames() const
{
    QMutexLocker locker(&m_mutex);
    // Only the momentary queue is counted, because that queue sets the frame count in
    // processQueued.
    return int(m_momentaryQueue.size());
}

float RadarEngineBinding::slidingSpan(int value, float fallback)
{
    return lookUp(slidingSpans, value, fallback);
}

float RadarEngineBinding::maxWindow(int value, float fallback)
{
    return lookUp(maxWindows, value, fallback);
}

RadarEngineSettings RadarEngineBinding::clamped(const RadarEngineSettings &settings, bool &changed)
{
    RadarEngineSettings result = settings;
    changed = false;
    for (const SettingRange &range : settingRanges) {
        float &value = result.*range.field;
        // A NaN fails both comparisons and would be refused: it takes the
        // lower end.
        const float inside = std::isnan(value) ? range.minimum
                                               : std::min(std::max(value, range.minimum), range.maximum);
        // The isnan test is needed because a NaN compares unequal to everything, including the
        // clamped value.
        if (inside != value || std::isnan(value)) {
            std::printf("warning: radar %s %g outside %g .. %g\n", range.name, double(value),
                        double(range.minimum), double(range.maximum));
            value = inside;
            changed = true;
        }
    }
    return result;
}

float RadarEngineBinding::momentaryPower(int word, float factor)
{
    // Sign and magnitude: bit 23 marks a negative value.
    const int value = word > 0x7FFFFF ? 0x800000 - word : word;
    const float x = float(value) / fullScale * factor;
    return x * x;
}

float RadarEngineBinding::shortPower(float shortDb, float factor)
{
    // Converts decibels to amplitude before squaring: -20 dB becomes 0.1 times the factor, giving
    // 0.01 times the factor squared.
    const float y = std::pow(10.0f, shortDb / 20.0f) * factor;
    return y * y;
}

void RadarEngineBinding::append(std::vector<float> &queue, float value)
{
    // Once full, a queue silently drops new values until processQueued clears it.
    if (queue.size() < size_t(QueueLimit))
        queue.push_back(value);
}
