/*
 * Measures loudness from two per-frame input series at a display frame rate of 55 to 65 Hz. It
 * streams the frames through a framework algorithm, reads ten output arrays, and tracks a
 * true-peak maximum with an over hold fed from updateTruePeak. The short-term level of each
 * processed frame also feeds nine history rings of decreasing resolution. All state lives in one
 * RadarEngineState, so init can build a replacement aside and swap it in, and the public methods
 * return status codes after catching every exception.
 */
#include "loudnessengine/radarloudnessengine.h"

#include "loudnessengine/algorithm/loudnessblocknames.h"
#include "loudnessengine/blocks/fastlog10.h"
#include "loudnessengine/blocks/percentileblock.h"
#include "loudnessengine/blocks/rmswindowblock.h"
#include "loudnessengine/framework/afalgorithmmanager.h"
#include "loudnessengine/framework/afdata.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Pushes per entry of history ring i; 360 entries at 6 pushes a second span
// 1 minute (ring 0) to 24 hours (ring 8).
const int ringDecimation[RadarLoudnessEngine::RingCount] = { 1, 4, 12, 30, 60, 120, 240, 720, 1440 };

// The number of output arrays handed to ProcessFrames on each call.
constexpr int OutputCount = 10;
// Frames per output array after init; process enlarges the arrays when a call brings more frames.
constexpr int InitialCapacity = 15;
// The level getResults reports before any processing, and the starting value of historyMax and
// truePeakMax.
constexpr float NoLevel = -120.0f;
// The value of empty history entries; each ring's running maximum restarts from it after every
// written entry.
constexpr float HistoryFloor = -90.0f;

// Indices into the output arrays read by getResults and processFrames.
enum Output {
    GatedMomentaryMean = 0,
    RangeLow = 2,
    RangeHigh = 3,
    GatedShortTermMean = 4,
    ShortTermLevel = 6,
    SlidingLoudness = 7,
    LoudnessMax = 8,
    Reserved = 9
};

// Pushes collapse into entries by maximum, one entry for every decimation pushes. push writes
// values, getHistory hands out copy, and readIndex marks where copy last caught up with values.
struct RadarHistoryRing
{
    float values[RadarLoudnessEngine::RingEntries];
    float copy[RadarLoudnessEngine::RingEntries];
    int writeIndex;
    int readIndex;
    int decimation;
    int counter;
    float runningMax;

    void clear()
    {
        for (int i = 0; i < RadarLoudnessEngine::RingEntries; ++i)
            values[i] = copy[i] = HistoryFloor;
        runningMax = HistoryFloor;
        writeIndex = readIndex = counter = 0;
    }

    // The ring length is decimation x 360 entries' worth of pushes.
    void setLength(int pushes)
    {
        // Example: ring 3 gets 30 x 360 = 10800 pushes, so its decimation is 30.
        decimation = pushes / RadarLoudnessEngine::RingEntries;
        clear();
    }

    void push(float v)
    {
        runningMax = v > runningMax ? v : runningMax;
        // With decimation 4, the first three pushes only raise runningMax, and the fourth writes
        // the maximum of all four.
        if (++counter < decimation)
            return;
        counter = 0;
        values[writeIndex] = runningMax;
        if (++writeIndex == RadarLoudnessEngine::RingEntries)
            writeIndex = 0;
        runningMax = HistoryFloor;
        // Without this full copy, more than one lap of writes between getHistory calls would leave
        // entries outside readIndex..writeIndex stale in copy.
        if (writeIndex == readIndex)
            copyRange(0, RadarLoudnessEngine::RingEntries);
    }

    void copyRange(int from, int to)
    {
        for (int i = from; i < to; ++i)
            copy[i] = values[i];
    }

    void bringCopyUpToDate()
    {
        // Equal indexes take the else branch and copy all 360 entries.
        if (readIndex < writeIndex) {
            copyRange(readIndex, writeIndex);
        } else {
            copyRange(readIndex, RadarLoudnessEngine::RingEntries);
            copyRange(0, writeIndex);
        }
        readIndex = writeIndex;
    }
};

// A NaN fails both comparisons and so counts as out of range.
bool inRange(float value, double lowest, double highest)
{
    return value >= lowest && value <= highest;
}

AFData *realScalar(double value)
{
    return new AFData(std::vector<double>{ value });
}

// 20 x log10 of a positive peak by the single-precision cubic logarithm
// (multiplication by 20 last; its error gives +0.004 dB at full scale).
float peakDecibels(float peak)
{
    return FastLog10(peak) * 20.0f;
}

} // namespace

// Everything one init builds; RadarLoudnessEngine owns one of these and replaces it whole.
struct RadarEngineState
{
    RadarHistoryRing rings[RadarLoudnessEngine::RingCount];
    float frameRate = 0.0f;
    float historyMax = NoLevel;
    float historyFrames = 0.0f;
    // Frames per history push, frameRate / 6: for example, 10 at 60 Hz.
    float framesPerPush = 0.0f;
    int mode = 0;
    bool initialised = false;
    bool paused = false;
    // A failed parameter write may have left the algorithm with values the
    // stored settings do not show; the next applySettings writes them all.
    bool parametersUnsure = false;
    RadarEngineSettings settings = { 0.0f, 0, 0.0f, 0.0f, 0.0f };
    // The linear amplitude of settings.overThreshold in dB; updateTruePeak compares peaks against
    // it.
    float overThresholdLinear = 1.0f;
    // Frames left in the over hold; it may go below zero, and only a positive value reports an
    // over.
    int overCountdown = 0;
    float truePeakMax = NoLevel;
    float truePeakMaxLinear = 0.0f;
    int capacity = 0;
    std::vector<float> outputs[OutputCount];
    // Added to every reported level except the range: -target in relative mode, otherwise 0.
    float levelOffset = 0.0f;
    // Frames in the last processed call; 0 means there are no results yet.
    int lastCount = 0;
    std::unique_ptr<AFAlgorithmManager> manager;

    RadarEngineState() = default;
    ~RadarEngineState();
    RadarEngineState(const RadarEngineState &) = delete;
    RadarEngineState &operator=(const RadarEngineState &) = delete;

    void start(int startMode, float startFrameRate);
    void writeSettings(const RadarEngineSettings &newSettings, bool all);
    void restartStreaming();
    void clearMeasurement();
    void allocateOutputs(int frames);
    void processFrames(const float *a, const float *b, int count);

    void setRingLengths()
    {
        for (int i = 0; i < RadarLoudnessEngine::RingCount; ++i)
            rings[i].setLength(ringDecimation[i] * RadarLoudnessEngine::RingEntries);
    }

    void recordHistory(float shortTermLevel)
    {
        historyMax = shortTermLevel > historyMax ? shortTermLevel : historyMax;
        historyFrames += 1.0f;
        if (historyFrames < framesPerPush)
            return;
        for (RadarHistoryRing &ring : rings)
            ring.push(historyMax);
        historyMax = NoLevel;
        // Subtracting keeps the fraction: at 59.94 Hz framesPerPush is 9.99, so the tenth frame
        // pushes and leaves 0.01 toward the next push.
        historyFrames -= framesPerPush;
    }
};

RadarEngineState::~RadarEngineState()
{
    if (manager && manager->isStreaming()) {
        try {
            manager->StopStreaming();
        } catch (...) {
            // Nothing can be reported from a destructor.
        }
    }
}

// Builds the algorithm, streaming with the default settings. Throws whatever
// the framework throws; the caller discards the state then.
void RadarEngineState::start(int startMode, float startFrameRate)
{
    using namespace LoudnessBlockNames;
    mode = startMode;
    frameRate = startFrameRate;
    framesPerPush = startFrameRate / 6;
    manager.reset(new AFAlgorithmManager);
    manager->SetParameterUpdateStrategy(AFAlgorithmManager::StrategyDirect);
    manager->SetAlgorithm("Algo_RmsWinAndDescriptors_60Hz");
    manager->SetMode("Mode_RmsWinAndDescriptors_60Hz");
    manager->SetSampleRate(static_cast<double>(startFrameRate));
    // Mode 0 gives the integrated histogram a zero-length Real gate-offset value and the range
    // histogram -100; mode 1 gives -10 and a zero-length value. Other modes write neither.
    if (startMode == 0) {
        manager->SetParameter(IntegratedHistogram, PercentileBlock::GateOffsets, new AFData(0, AF_REAL));
        manager->SetParameter(RangeHistogram, PercentileBlock::GateOffsets, realScalar(-100.0));
    } else if (startMode == 1) {
        manager->SetParameter(IntegratedHistogram, PercentileBlock::GateOffsets, realScalar(-10.0));
        manager->SetParameter(RangeHistogram, PercentileBlock::GateOffsets, new AFData(0, AF_REAL));
    }
    manager->StartStreaming();
    const RadarEngineSettings defaults = { -23.0f, 0, 3.0f, 0.4f, 0.0f };
    // Written with all set, so every parameter reaches the algorithm and every derived value is
    // computed.
    writeSettings(defaults, true);
    clearMeasurement();
    allocateOutputs(InitialCapacity);
    setRingLengths();
}

// Writes the settings that differ from the stored ones (all of them when
// `all`) and stores them. Throws what the framework throws; the stored
// settings then stay the old ones.
void RadarEngineState::writeSettings(const RadarEngineSettings &newSettings, bool all)
{
    using namespace LoudnessBlockNames;
    all = all || parametersUnsure;
    // Raised before the writes and lowered only after both succeed, so a throw from SetParameter
    // leaves it raised.
    parametersUnsure = true;
    if (all || newSettings.slidingTime != settings.slidingTime) {
        // Example: 3 s at 60 Hz gives a window of 180 frames.
        const float frames = newSettings.slidingTime * frameRate;
        manager->SetParameter(SlidingWindow, RmsWindowBlock::WindowLength, realScalar(static_cast<double>(frames)));
    }
    if (all || newSettings.maxTime != settings.maxTime) {
        const float frames = newSettings.maxTime * frameRate;
        // Below 0.41 s, a range that takes in the lowest accepted 0.4 s, the window is 1 frame
        // instead of 24 at 60 Hz.
        const double window = static_cast<double>(newSettings.maxTime) < 0.41 ? 1.0 : static_cast<double>(frames);
        manager->SetParameter(MaxWindow, RmsWindowBlock::WindowLength, realScalar(window));
    }
    parametersUnsure = false;
    if (all || newSettings.overThreshold != settings.overThreshold)
        overThresholdLinear = static_cast<float>(std::pow(10.0, static_cast<double>(newSettings.overThreshold / 20)));
    if (all || newSettings.relative != settings.relative || newSettings.target != settings.target)
        levelOffset = newSettings.relative != 0 ? -newSettings.target : 0.0f;
    settings = newSettings;
}

// Stops streaming where it runs and starts it again: every block runs its
// stop and start passes. After a failure the algorithm may be left stopped;
// `process` starts it again.
void RadarEngineState::restartStreaming()
{
    if (manager->isStreaming())
        manager->StopStreaming();
    manager->StartStreaming();
}

// Settings, output arrays and the algorithm's own state are left alone; lastCount 0 makes
// getResults report no levels until the next process.
void RadarEngineState::clearMeasurement()
{
    historyMax = NoLevel;
    historyFrames = 0.0f;
    lastCount = 0;
    overCountdown = 0;
    truePeakMax = NoLevel;
    truePeakMaxLinear = 0.0f;
    for (RadarHistoryRing &ring : rings)
        ring.clear();
}

// Zeroed output arrays of `frames` each; the old ones stay when memory runs
// out.
void RadarEngineState::allocateOutputs(int frames)
{
    std::vector<float> fresh[OutputCount];
    for (std::vector<float> &output : fresh)
        output.assign(static_cast<size_t>(frames), 0.0f);
    for (int k = 0; k < OutputCount; ++k)
        outputs[k].swap(fresh[k]);
    capacity = frames;
}

// Runs the algorithm over the frames and records the history; starts
// streaming again first where a failed reset left it stopped.
void RadarEngineState::processFrames(const float *a, const float *b, int count)
{
    if (!manager->isStreaming())
        manager->StartStreaming();
    const float *inputs[2] = { a, b };
    float *outputArrays[OutputCount];
    for (int k = 0; k < OutputCount; ++k)
        outputArrays[k] = outputs[k].data();
    // Each output array holds at least count frames, because process enlarges them first.
    manager->ProcessFrames(inputs, outputArrays, count);
    lastCount = count;
    const float *shortTerm = outputs[ShortTermLevel].data();
    for (int i = 0; i < count; ++i)
        recordHistory(shortTerm[i]);
}

RadarLoudnessEngine::RadarLoudnessEngine()
    : m_state(new RadarEngineState)
{
}

RadarLoudnessEngine::~RadarLoudnessEngine()
{
    delete m_state;
}

// The engine is built in a state of its own and takes it only when all of it
// succeeded, so a failure (a framework text, memory exhaustion, anything)
// leaves the engine as it was before and a later init can succeed.
int RadarLoudnessEngine::init(int mode, float frameRate)
{
    if (m_state->initialised)
        return AlreadyInitialised;
    // Written negated so that a NaN rate is rejected as well.
    if (!(frameRate >= 55 && frameRate <= 65))
        return OutOfRange;
    try {
        std::unique_ptr<RadarEngineState> fresh(new RadarEngineState);
        // paused carries over because setPaused works before init.
        fresh->paused = m_state->paused;
        fresh->start(mode, frameRate);
        fresh->initialised = true;
        delete m_state;
        m_state = fresh.release();
    } catch (...) {
        return FrameworkFailure;
    }
    return Ok;
}

int RadarLoudnessEngine::applySettings(const RadarEngineSettings &settings)
{
    RadarEngineState &s = *m_state;
    if (!s.initialised)
        return NotInitialised;
    if (!inRange(settings.target, -36, -6) || !inRange(settings.slidingTime, 3, 480)
        || !inRange(settings.maxTime, 0.4, 10) || !inRange(settings.overThreshold, -12, 3))
        return OutOfRange;
    try {
        s.writeSettings(settings, false);
    } catch (...) {
        return FrameworkFailure;
    }
    return Ok;
}

int RadarLoudnessEngine::getSettings(RadarEngineSettings &settings) const
{
    if (!m_state->initialised)
        return NotInitialised;
    settings = m_state->settings;
    return Ok;
}

int RadarLoudnessEngine::setPaused(bool paused)
{
    // Works with or without init; while paused, process skips the algorithm and the history but
    // still enlarges the arrays and counts down the over hold.
    m_state->paused = paused;
    return Ok;
}

int RadarLoudnessEngine::isPaused(bool &paused) const
{
    paused = m_state->paused;
    return Ok;
}

int RadarLoudnessEngine::reset()
{
    RadarEngineState &s = *m_state;
    if (!s.initialised)
        return NotInitialised;
    // Cleared before the restart, so a failed restart still leaves the measurement cleared.
    s.clearMeasurement();
    try {
        s.restartStreaming();
    } catch (...) {
        return FrameworkFailure;
    }
    return Ok;
}

int RadarLoudnessEngine::process(const float *a, const float *b, int count)
{
    RadarEngineState &s = *m_state;
    if (!s.initialised)
        return NotInitialised;
    if (count < 1)
        return OutOfRange;
    int status = Ok;
    try {
        // Enlarging the arrays also resets every history ring, since setLength clears it.
        if (count > s.capacity) {
            s.allocateOutputs(count);
            s.setRingLengths();
        }
        if (!s.paused)
            s.processFrames(a, b, count);
    } catch (...) {
        status = FrameworkFailure;
    }
    // The over hold counts display frames, whatever became of them.
    if (s.overCountdown > 0)
        s.overCountdown -= count;
    return status;
}

int RadarLoudnessEngine::updateTruePeak(float peak)
{
    RadarEngineState &s = *m_state;
    if (!s.initialised)
        return NotInitialised;
    if (peak >= s.overThresholdLinear)
        s.overCountdown = static_cast<int>(3 * s.frameRate + 0.5f);
    // Only a new maximum is converted to dB; truePeakMaxLinear starts at 0, so only a positive
    // peak reaches peakDecibels.
    if (peak > s.truePeakMaxLinear) {
        s.truePeakMaxLinear = peak;
        s.truePeakMax = peakDecibels(peak);
    }
    return Ok;
}

int RadarLoudnessEngine::getResults(RadarEngineResults &results) const
{
    const RadarEngineState &s = *m_state;
    if (!s.initialised)
        return NotInitialised;
    if (s.lastCount > 0) {
        // Results come from the last frame of the last processed call.
        const size_t k = static_cast<size_t>(s.lastCount - 1);
        // Modes other than 0 and 1 leave programLoudness as the caller passed it.
        if (s.mode == 0)
            results.programLoudness = s.outputs[GatedShortTermMean][k] + s.levelOffset;
        else if (s.mode == 1)
            results.programLoudness = s.outputs[GatedMomentaryMean][k] + s.levelOffset;
        // A difference of two levels, so levelOffset is not added.
        results.loudnessRange = s.outputs[RangeHigh][k] - s.outputs[RangeLow][k];
        results.slidingLoudness = s.outputs[SlidingLoudness][k] + s.levelOffset;
        results.loudnessMax = s.outputs[LoudnessMax][k] + s.levelOffset;
        results.reserved = s.outputs[Reserved][k];
    } else {
        results.programLoudness = NoLevel;
        results.slidingLoudness = NoLevel;
        results.loudnessMax = NoLevel;
        results.loudnessRange = 0.0f;
        results.reserved = 0.0f;
    }
    results.truePeakMax = s.truePeakMax;
    results.truePeakOver = s.overCountdown > 0;
    return Ok;
}

int RadarLoudnessEngine::getHistory(int ring, RadarHistoryView &view)
{
    if (!m_state->initialised)
        return NotInitialised;
    if (ring < 0 || ring >= RingCount)
        return OutOfRange;
    RadarHistoryRing &r = m_state->rings[ring];
    // view.values points into the ring's copy buffer inside the current state, brought up to date
    // as of now.
    r.bringCopyUpToDate();
    view.values = r.copy;
    // readIndex equals writeIndex after the catch-up: the next entry to be written, which is the
    // oldest once the ring has filled.
    view.position = r.readIndex;
    return Ok;
}

int RadarLoudnessEngine::getRingDecimation(int ring)
{
    // Answers without init, since the table is fixed.
    if (ring < 0 || ring >= RingCount)
        return OutOfRange;
    return ringDecimation[ring];
}

float RadarLoudnessEngine::getVersion()
{
    return 1.13f;
}
