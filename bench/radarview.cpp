// The per-frame cost of the loudness radar's disc, frame kind by frame kind,
// against a memset of the radar's square on a page in the same run: the
// heavy frames draw history lines (one new sweep step, as in a running
// measurement, and a whole turn after a reset) and convert a chunk of the
// disc; the light frames only copy the finished surface onto the page.

#include "instrumentview/radardisc.h"

#include "ratioreporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

const int pageWidth = 480;
const int pageHeight = 272;
const int viewSide = 264;
const float target = -23.0f;

struct Radar
{
    Radar()
        : geometry(0, 0, viewSide, viewSide, 0),
          front(size_t(geometry.diameter * geometry.diameter), 0),
          back(front.size(), 0),
          disc(geometry, qRgb(0, 0, 0), qRgb(16, 24, 40), front.data(), back.data()),
          history(RadarGeometry::HistoryEntries),
          page(size_t(pageWidth * pageHeight), 0)
    {
        for (size_t i = 0; i < history.size(); ++i)
            history[i] = target - 6.0f + 10.0f * std::sin(float(i) * 0.05f);
        disc.drawLines(history.data(), 0, target, 6);
    }

    RadarGeometry geometry;
    std::vector<uint16_t> front;
    std::vector<uint16_t> back;
    RadarDisc disc;
    std::vector<float> history;
    std::vector<uint16_t> page;
};

void BM_HeavyFrameOneSweepStep(benchmark::State &state)
{
    Radar radar;
    int position = 0;
    for (auto _ : state) {
        // One history entry further: one or two sweep steps, more than a
        // running measurement draws in most frames.
        position = (position + 1) % RadarGeometry::HistoryEntries;
        radar.disc.drawLines(radar.history.data(), position, target, 6);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HeavyFrameOneSweepStep);

void BM_HeavyFrameFullTurnAfterReset(benchmark::State &state)
{
    Radar radar;
    for (auto _ : state) {
        radar.disc.restart();
        radar.disc.drawLines(radar.history.data(), 180, target, 6);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HeavyFrameFullTurnAfterReset);

void BM_HeavyFrameCopyChunk(benchmark::State &state)
{
    Radar radar;
    for (auto _ : state) {
        radar.disc.copyChunk();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HeavyFrameCopyChunk);

void BM_LightFrameSurfaceToPage(benchmark::State &state)
{
    Radar radar;
    const int side = radar.geometry.diameter;
    for (auto _ : state) {
        for (int y = 0; y < side; ++y)
            std::memcpy(radar.page.data() + size_t(y + 8) * pageWidth + 8,
                        radar.disc.front() + size_t(y) * size_t(side), size_t(side) * 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LightFrameSurfaceToPage);

void BM_SquareMemset(benchmark::State &state)
{
    Radar radar;
    const int side = radar.geometry.diameter;
    for (auto _ : state) {
        for (int y = 0; y < side; ++y)
            std::memset(radar.page.data() + size_t(y + 8) * pageWidth + 8, 0x5a, size_t(side) * 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SquareMemset);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({ { "BM_HeavyFrameOneSweepStep", "BM_SquareMemset" },
                           { "BM_HeavyFrameFullTurnAfterReset", "BM_SquareMemset" },
                           { "BM_HeavyFrameCopyChunk", "BM_SquareMemset" },
                           { "BM_LightFrameSurfaceToPage", "BM_SquareMemset" } });
    benchmark::Shutdown();
    return 0;
}
