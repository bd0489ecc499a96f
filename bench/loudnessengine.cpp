// Cost of the radar loudness engine per display frame, against a baseline
// that does only what any meter must do per frame (two logarithms). After
// the runs a table gives each routine's speed as a fraction of the
// baseline's speed.
#include "loudnessengine/blocks/levelhistogram.h"
#include "loudnessengine/radarloudnessengine.h"

#include "ratioreporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr float FrameRate = 60.0f;

// A programme whose level wanders between -45 and -15 dB, so that the gates
// open and close and the histograms fill many bins.
std::vector<float> programme(int frames)
{
    std::vector<float> powers(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double level = -30.0 + 15.0 * std::sin(i * 0.003) + 3.0 * std::sin(i * 0.11);
        powers[static_cast<size_t>(i)] = static_cast<float>(std::pow(10.0, level / 10.0));
    }
    return powers;
}

void BM_Baseline_TwoLogarithmsPerFrame(benchmark::State &state)
{
    const std::vector<float> powers = programme(1 << 16);
    size_t i = 0;
    for (auto _ : state) {
        const float p = powers[i++ & 0xFFFF];
        benchmark::DoNotOptimize(10.0f * std::log10(p) - 0.691f);
        benchmark::DoNotOptimize(10.0f * std::log10(p * 0.9f) - 0.691f);
    }
    state.SetItemsProcessed(state.iterations());
}

// One display frame as the radar instrument drives it: process (frames per
// call = range argument), one true peak, the results.
void BM_EngineFrame(benchmark::State &state)
{
    const int perCall = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    RadarLoudnessEngine engine;
    engine.init(mode, FrameRate);
    const std::vector<float> powers = programme(1 << 16);
    size_t i = 0;
    RadarEngineResults results;
    for (auto _ : state) {
        const size_t at = i & 0xFFFF;
        const int n = at + static_cast<size_t>(perCall) <= powers.size() ? perCall : 1;
        engine.process(&powers[at], &powers[at], n);
        engine.updateTruePeak(0.5f);
        engine.getResults(results);
        benchmark::DoNotOptimize(results);
        i += static_cast<size_t>(n);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * perCall);
    state.counters["ns_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * perCall, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The view's history query of the 24-hour ring after a frame.
void BM_EngineHistoryQuery(benchmark::State &state)
{
    RadarLoudnessEngine engine;
    engine.init(1, FrameRate);
    const std::vector<float> powers = programme(64);
    RadarHistoryView view;
    for (auto _ : state) {
        engine.process(powers.data(), powers.data(), 1);
        engine.getHistory(static_cast<int>(state.range(0)), view);
        benchmark::DoNotOptimize(view);
    }
}

// The histogram evaluation that runs every 15 collected frames, per
// histogram: one energy mean over all bins and a gated mean (momentary), or
// an energy mean and two percentiles (range).
void BM_HistogramEvaluation(benchmark::State &state)
{
    const bool range = state.range(0) != 0;
    LevelHistogram *h = range ? LevelHistogramCreate(-119.95f, 15.05f, 0.1f, 0, 0)
                              : LevelHistogramCreate(-120.0f, 15.0f, 0.05f, 0, 0);
    for (int i = 0; i < 100000; ++i)
        LevelHistogramAdd(h, -30.0f + 15.0f * std::sin(i * 0.003f));
    for (auto _ : state) {
        const float u = LevelHistogramEnergyMean(h, h->lower);
        if (range) {
            benchmark::DoNotOptimize(LevelHistogramPercentile(h, 10, u - 20));
            benchmark::DoNotOptimize(LevelHistogramPercentile(h, 95, u - 20));
        } else {
            benchmark::DoNotOptimize(LevelHistogramEnergyMean(h, u - 10));
        }
    }
    LevelHistogramFree(h);
}

} // namespace

BENCHMARK(BM_Baseline_TwoLogarithmsPerFrame);
BENCHMARK(BM_EngineFrame)->Args({ 1, 1 })->Args({ 3, 1 })->Args({ 1, 0 });
BENCHMARK(BM_EngineHistoryQuery)->Arg(0)->Arg(8);
BENCHMARK(BM_HistogramEvaluation)->Arg(0)->Arg(1);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char *const baseline = "BM_Baseline_TwoLogarithmsPerFrame";
    reporter.printRatios({{"BM_EngineFrame/1/1", baseline},
                          {"BM_EngineFrame/3/1", baseline},
                          {"BM_EngineFrame/1/0", baseline},
                          {"BM_EngineHistoryQuery/0", baseline},
                          {"BM_EngineHistoryQuery/8", baseline},
                          {"BM_HistogramEvaluation/0", baseline},
                          {"BM_HistogramEvaluation/1", baseline}});
    benchmark::Shutdown();
    return 0;
}
