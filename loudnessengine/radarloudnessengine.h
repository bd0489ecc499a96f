#ifndef LOUDNESSENGINE_RADARLOUDNESSENGINE_H
#define LOUDNESSENGINE_RADARLOUDNESSENGINE_H

// Settings of the radar engine, filled by the caller and copied.
struct RadarEngineSettings
{
    float target;        // LUFS, -36 .. -6
    int relative;        // not 0: levels relative to target (LU)
    float slidingTime;   // s, 3 .. 480
    float maxTime;       // s, 0.4 .. 10
    float overThreshold; // dB true peak, -12 .. 3
};

// Descriptors of the last processed frame.
struct RadarEngineResults
{
    float programLoudness;
    float loudnessRange;
    float slidingLoudness;
    float loudnessMax;
    float truePeakMax;
    bool truePeakOver;
    float reserved;
};

// A history ring's reader copy (owned by the engine) and the position of
// its oldest entry.
struct RadarHistoryView
{
    const float *values;
    int position;
};

struct RadarEngineState;

// The handle through which the radar instrument uses the loudness algorithm:
// it feeds two loudness powers per display frame, keeps nine history rings
// (1 minute to 24 hours), follows the true-peak maximum with an over hold
// and reports the loudness descriptors. Every operation returns a status:
// 0 success, -1 not initialised, -2 already initialised, -4 argument out of
// range, -10 the framework failed (a framework text, memory exhaustion or any
// other exception; none leaves the engine). A failed init leaves the engine
// as it was, so init may be called again; after any other failed call the
// engine goes on and the same call may be made again. Calls on one engine
// must not overlap.
class RadarLoudnessEngine
{
public:
    enum Status { Ok = 0, NotInitialised = -1, AlreadyInitialised = -2, OutOfRange = -4, FrameworkFailure = -10 };
    static constexpr int RingCount = 9;
    static constexpr int RingEntries = 360;

    RadarLoudnessEngine();
    ~RadarLoudnessEngine();

    RadarLoudnessEngine(const RadarLoudnessEngine &) = delete;
    RadarLoudnessEngine &operator=(const RadarLoudnessEngine &) = delete;

    int init(int mode, float frameRate);
    int applySettings(const RadarEngineSettings &settings);
    int getSettings(RadarEngineSettings &settings) const;
    int setPaused(bool paused);
    int isPaused(bool &paused) const;
    int reset();
    int process(const float *a, const float *b, int count);
    int updateTruePeak(float peak);
    int getResults(RadarEngineResults &results) const;
    // ring 0..8; -4 for any other index.
    int getHistory(int ring, RadarHistoryView &view);

    // Pushes per entry of a ring, -4 for an index outside 0..8.
    static int getRingDecimation(int ring);
    static float getVersion();

private:
    RadarEngineState *m_state;
};

#endif
