#include "loudnessengine/radarloudnessengine.h"

#include "loudnessengine/algorithm/loudnessblocknames.h"
#include "loudnessengine/blocks/fastlog10.h"
#include "loudnessengine/blocks/percentileblock.h"
#include "loudnessengine/blocks/rmswindowblock.h"
#include "loudnessengine/framework/afalgorithmmanager.h"
#include "loudnessengine/framework/afdata.h"
#include "loudnessengine/framework/aferrortext.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Pushes per entry of history ring i; 360 entries at 6 pushes a second span
// 1 minute (ring 0) to 24 hours (ring 8).
const int ringDecimation[RadarLoudnessEngine::RingCount] = { 1, 4, 12, 30, 60, 120, 240, 720, 1440 };

constexpr int OutputCount = 10;
constexpr int InitialCapacity = 15;
constexpr float NoLevel = -120.0f;
constexpr float HistoryFloor = -90.0f;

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
        decimation = pushes / RadarLoudnessEngine::RingEntries;
        clear();
    }

    void push(float v)
    {
        runningMax = v > runningMax ? v : runningMax;
        if (++counter < decimation)
            return;
        counter = 0;
        values[writeIndex] = runningMax;
        if (++writeIndex == RadarLoudnessEngine::RingEntries)
            writeIndex = 0;
        runningMax = HistoryFloor;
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
        if (readIndex < writeIndex) {
            copyRange(readIndex, writeIndex);
        } else {
            copyRange(readIndex, RadarLoudnessEngine::RingEntries);
            copyRange(0, writeIndex);
        }
        readIndex = writeIndex;
    }
};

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

struct RadarEngineState
{
    RadarHistoryRing rings[RadarLoudnessEngine::RingCount];
    float frameRate = 0.0f;
    float historyMax = NoLevel;
    float historyFrames = 0.0f;
    float framesPerPush = 0.0f;
    int mode = 0;
    bool initialising = false;
    bool initialised = false;
    bool paused = false;
    RadarEngineSettings settings = { 0.0f, 0, 0.0f, 0.0f, 0.0f };
    float overThresholdLinear = 1.0f;
    int overCountdown = 0;
    float truePeakMax = NoLevel;
    float truePeakMaxLinear = 0.0f;
    int capacity = 0;
    std::vector<float> outputs[OutputCount];
    float levelOffset = 0.0f;
    int lastCount = 0;
    std::unique_ptr<AFAlgorithmManager> manager;

    void allocateOutputs(int frames)
    {
        capacity = frames;
        for (std::vector<float> &output : outputs)
            output.assign(static_cast<size_t>(frames), 0.0f);
    }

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
        historyFrames -= framesPerPush;
    }
};

RadarLoudnessEngine::RadarLoudnessEngine()
    : m_state(new RadarEngineState)
{
}

RadarLoudnessEngine::~RadarLoudnessEngine()
{
    if (m_state->initialised && m_state->manager && m_state->manager->isStreaming()) {
        try {
            m_state->manager->StopStreaming();
        } catch (const AFErrorText &) {
            // Nothing can be reported from a destructor.
        }
    }
    delete m_state;
}

int RadarLoudnessEngine::init(int mode, float frameRate)
{
    RadarEngineState &s = *m_state;
    if (s.initialised || s.initialising)
        return AlreadyInitialised;
    if (!(frameRate >= 55 && frameRate <= 65))
        return OutOfRange;
    s.initialising = true;
    s.mode = mode;
    s.frameRate = frameRate;
    s.framesPerPush = frameRate / 6;
    try {
        using namespace LoudnessBlockNames;
        s.manager.reset(new AFAlgorithmManager);
        s.manager->SetParameterUpdateStrategy(AFAlgorithmManager::StrategyDirect);
        s.manager->SetAlgorithm("Algo_RmsWinAndDescriptors_60Hz");
        s.manager->SetMode("Mode_RmsWinAndDescriptors_60Hz");
        s.manager->SetSampleRate(static_cast<double>(frameRate));
        if (mode == 0) {
            s.manager->SetParameter(IntegratedHistogram, PercentileBlock::GateOffsets, new AFData(0, AF_REAL));
            s.manager->SetParameter(RangeHistogram, PercentileBlock::GateOffsets, realScalar(-100.0));
        } else if (mode == 1) {
            s.manager->SetParameter(IntegratedHistogram, PercentileBlock::GateOffsets, realScalar(-10.0));
            s.manager->SetParameter(RangeHistogram, PercentileBlock::GateOffsets, new AFData(0, AF_REAL));
        }
        s.manager->StartStreaming();
        const RadarEngineSettings defaults = { -23.0f, 0, 3.0f, 0.4f, 0.0f };
        applySettings(defaults);
        reset();
    } catch (const AFErrorText &) {
        return FrameworkFailure;
    }
    s.allocateOutputs(InitialCapacity);
    s.setRingLengths();
    s.initialised = true;
    s.initialising = false;
    return Ok;
}

int RadarLoudnessEngine::applySettings(const RadarEngineSettings &settings)
{
    RadarEngineState &s = *m_state;
    if (!s.initialised && !s.initialising)
        return NotInitialised;
    if (!inRange(settings.target, -36, -6) || !inRange(settings.slidingTime, 3, 480)
        || !inRange(settings.maxTime, 0.4, 10) || !inRange(settings.overThreshold, -12, 3))
        return OutOfRange;
    using namespace LoudnessBlockNames;
    const bool all = s.initialising;
    if (all || settings.slidingTime != s.settings.slidingTime) {
        const float frames = settings.slidingTime * s.frameRate;
        s.manager->SetParameter(SlidingWindow, RmsWindowBlock::WindowLength, realScalar(static_cast<double>(frames)));
    }
    if (all || settings.maxTime != s.settings.maxTime) {
        const float frames = settings.maxTime * s.frameRate;
        const double window = static_cast<double>(settings.maxTime) < 0.41 ? 1.0 : static_cast<double>(frames);
        s.manager->SetParameter(MaxWindow, RmsWindowBlock::WindowLength, realScalar(window));
    }
    if (all || settings.overThreshold != s.settings.overThreshold)
        s.overThresholdLinear = static_cast<float>(std::pow(10.0, static_cast<double>(settings.overThreshold / 20)));
    if (all || settings.relative != s.settings.relative || settings.target != s.settings.target)
        s.levelOffset = settings.relative != 0 ? -settings.target : 0.0f;
    s.settings = settings;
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
    if (!s.initialised && !s.initialising)
        return NotInitialised;
    if (s.initialised && !s.initialising) {
        s.manager->StopStreaming();
        s.manager->StartStreaming();
    }
    s.historyMax = NoLevel;
    s.historyFrames = 0.0f;
    s.lastCount = 0;
    s.overCountdown = 0;
    s.truePeakMax = NoLevel;
    s.truePeakMaxLinear = 0.0f;
    for (RadarHistoryRing &ring : s.rings)
        ring.clear();
    return Ok;
}

int RadarLoudnessEngine::process(const float *a, const float *b, int count)
{
    RadarEngineState &s = *m_state;
    if (!s.initialised)
        return NotInitialised;
    if (count < 1)
        return OutOfRange;
    if (count > s.capacity) {
        s.allocateOutputs(count);
        s.setRingLengths();
    }
    if (!s.paused) {
        const float *inputs[2] = { a, b };
        float *outputs[OutputCount];
        for (int k = 0; k < OutputCount; ++k)
            outputs[k] = s.outputs[k].data();
        s.manager->ProcessFrames(inputs, outputs, count);
        s.lastCount = count;
        const float *shortTerm = s.outputs[ShortTermLevel].data();
        for (int i = 0; i < count; ++i)
            s.recordHistory(shortTerm[i]);
    }
    if (s.overCountdown > 0)
        s.overCountdown -= count;
    return Ok;
}

int RadarLoudnessEngine::updateTruePeak(float peak)
{
    RadarEngineState &s = *m_state;
    if (!s.initialised)
        return NotInitialised;
    if (peak >= s.overThresholdLinear)
        s.overCountdown = static_cast<int>(3 * s.frameRate + 0.5f);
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
        const size_t k = static_cast<size_t>(s.lastCount - 1);
        if (s.mode == 0)
            results.programLoudness = s.outputs[GatedShortTermMean][k] + s.levelOffset;
        else if (s.mode == 1)
            results.programLoudness = s.outputs[GatedMomentaryMean][k] + s.levelOffset;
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
    r.bringCopyUpToDate();
    view.values = r.copy;
    view.position = r.readIndex;
    return Ok;
}

int RadarLoudnessEngine::getRingDecimation(int ring)
{
    if (ring < 0 || ring >= RingCount)
        return OutOfRange;
    return ringDecimation[ring];
}

float RadarLoudnessEngine::getVersion()
{
    return 1.13f;
}
