#ifndef INSTRUMENT_RADARENGINEBINDING_H
#define INSTRUMENT_RADARENGINEBINDING_H

#include "loudnessengine/radarloudnessengine.h"

#include <QMutex>

#include <vector>

// A copy of one history ring of the radar engine, taken under the lock.
struct RadarHistory
{
    float values[RadarLoudnessEngine::RingEntries];
    int position;
};

// The radar instrument's hold on its loudness engine. The engine is used from
// two threads: the GUI thread sets it up, pauses, resets it, queues one set of
// input values per signal-processor frame and reads results and history; the
// instruments' update thread hands the queued values to the engine. Every
// engine call and every access to the queues and the results is made under
// one lock, and the GUI reads copies taken under it, so the engine never sees
// two calls at once and no reader sees half-written results.
class RadarEngineBinding
{
public:
    enum EngineState { NotSetUp, Ready, Failed };
    static constexpr int QueueLimit = 1000;

    RadarEngineBinding();

    RadarEngineBinding(const RadarEngineBinding &) = delete;
    RadarEngineBinding &operator=(const RadarEngineBinding &) = delete;

    // GUI thread, at set-up. An engine that is already initialised keeps its
    // mode and frame rate; any other refusal marks the engine failed (a
    // warning says why) until a later set-up succeeds. Fields outside the
    // engine's ranges are clamped into them with a warning. Returns the
    // status of the settings call.
    int setup(int mode, float frameRate, const RadarEngineSettings &wanted);
    EngineState engineState() const;
    // The engine's current settings, or false when it has none.
    bool settings(RadarEngineSettings &settings) const;

    // The analog correction factor c of the group's loudness type scales the
    // three inputs.
    void setCorrection(float correction);

    // GUI thread, once per signal-processor frame. A value whose queue is
    // full is dropped.
    void queueLevels(int momentaryWord, float shortDb);
    void queueTruePeak(int highestPeakWord);

    // Update thread: hands every queued value to the engine and takes its
    // results, also when nothing was queued.
    void processQueued();

    RadarEngineResults results() const;
    void setPaused(bool paused);
    void reset();
    // Ring by radar speed (1..8; any other value ring 0). Returns the
    // engine's status.
    int getHistory(int speed, RadarHistory &history);

    int queuedFrames() const;

    // Setting to engine parameter: SlidingLoudness value to the span, and
    // LoudnessMax value to the window, both in seconds; fallback outside the
    // tables.
    static float slidingSpan(int value, float fallback);
    static float maxWindow(int value, float fallback);
    // The settings with every field inside the engine's ranges; changed
    // tells whether any field had to be moved.
    static RadarEngineSettings clamped(const RadarEngineSettings &settings, bool &changed);

    // One frame's inputs as the engine wants them: powers and a linear peak.
    static float momentaryPower(int word, float factor);
    static float shortPower(float shortDb, float factor);

private:
    static void append(std::vector<float> &queue, float value);

    mutable QMutex m_mutex;
    RadarLoudnessEngine m_engine;
    RadarEngineResults m_results;
    EngineState m_state = NotSetUp;
    std::vector<float> m_momentaryQueue;
    std::vector<float> m_shortQueue;
    std::vector<float> m_truePeakQueue;
    float m_momentaryFactor = 0.0f;
    float m_shortFactor = 0.0f;
    float m_truePeakFactor = 0.0f;
};

#endif
