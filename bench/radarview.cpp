// The per-frame cost of the loudness radar, frame kind by frame kind,
// against a memset of the radar's square on a page in the same run. The
// disc alone: the heavy frames draw history lines (one new sweep step, as in
// a running measurement, and a whole turn after a reset) and convert a chunk
// of the disc; the light frames only copy the finished surface onto the
// page. Then the whole view on the screen, each state of its cycle (0 to 3
// heavy, 4 to 6 light).

#include "application/initalldefines.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "config/loudnesstype/ebuloudnesstype.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/radarinstrument.h"
#include "instrumentview/radardisc.h"
#include "instrumentview/radarview.h"

#include "benchdisplay.h"
#include "ratioreporter.h"
#include "tests/instrumentview/fixedratehost.h"

#include <QGuiApplication>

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

// The whole view on the screen, one frame of the seven-frame cycle at a
// time (argument: the cycle state); the other frames run untimed.
void BM_RadarViewFrame(benchmark::State &state)
{
    display();
    vramAllocator.reset();
    InstrumentGroupQueries::install(&instrumentGroupAnswers);
    AudioGroup group;
    group.DomainIndices = {0, 1};
    group.setLoudnessType(new EbuLoudnessType(&group));
    RadarInstrument radar(&group);
    radar.Speed.setValue(RadarSpeed1min);
    RadarEngineSettings settings{target, 0, 10.0f, 3.0f, -1.0f};
    radar.engine().setup(1, 59.95f, settings);
    radar.engine().setCorrection(1.0f);
    RadarView::resetRadarViewCount();
    RadarView view(8, 8, viewSide, viewSide, &radar);
    view.paintUpdate();
    const int wanted = int(state.range(0));
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        do {
            // A running measurement: one new frame of loudness per frame.
            const float db = -26.0f + 8.0f * std::sin(float(frame) * 0.004f);
            radar.engine().queueLevels(int(8388607.0f * std::pow(10.0f, db / 20.0f)), db);
            radar.engine().processQueued();
            usePage(frame++);
            if (view.frameState() != wanted)
                view.paintDynamic();
        } while (view.frameState() != wanted);
        state.ResumeTiming();
        view.paintDynamic();
        benchmark::ClobberMemory();
    }
    InstrumentGroupQueries::install(nullptr);
}
BENCHMARK(BM_RadarViewFrame)->DenseRange(0, 6);

void BM_RadarViewMemset(benchmark::State &state)
{
    display();
    int frame = 0;
    for (auto _ : state) {
        usePage(frame++);
        for (int y = 0; y < viewSide; ++y)
            std::memset(drawBuffer + size_t(y + 8) * 480 + 8, 0x5a, size_t(viewSide) * 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RadarViewMemset);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    FixedFrameRate host(60);
    initAllDefines();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({ { "BM_HeavyFrameOneSweepStep", "BM_SquareMemset" },
                           { "BM_HeavyFrameFullTurnAfterReset", "BM_SquareMemset" },
                           { "BM_HeavyFrameCopyChunk", "BM_SquareMemset" },
                           { "BM_LightFrameSurfaceToPage", "BM_SquareMemset" },
                           { "BM_RadarViewFrame/0", "BM_RadarViewMemset" },
                           { "BM_RadarViewFrame/1", "BM_RadarViewMemset" },
                           { "BM_RadarViewFrame/2", "BM_RadarViewMemset" },
                           { "BM_RadarViewFrame/3", "BM_RadarViewMemset" },
                           { "BM_RadarViewFrame/4", "BM_RadarViewMemset" },
                           { "BM_RadarViewFrame/5", "BM_RadarViewMemset" },
                           { "BM_RadarViewFrame/6", "BM_RadarViewMemset" } });
    benchmark::Shutdown();
    return 0;
}
