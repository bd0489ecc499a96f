// The frame loop's own work: one frame with nothing to paint, and one with a
// measuring screen of 100 widgets of which none changed (queues, timers,
// the six painting passes, the flip). Baseline in the same run: one
// lock and unlock of the frame's paint mutex (the least a frame does), with
// a table of each frame's speed as a fraction of it after the runs. Both
// frames must stay far below a display period; the target is under 20
// microseconds each.

#include "application/displayservices.h"
#include "application/frameloop.h"
#include "application/instruments.h"
#include "view/widget.h"

#include "ratioreporter.h"

#include <QMutexLocker>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// A display that only counts its flips: the frame loop's own work is
// measured, not the drawing.
class FlipCounter : public DisplayServices
{
public:
    void flipScreenBuffers() override { ++m_flips; }
    int m_flips = 0;
};

void BM_PaintMutexBaseline(benchmark::State &state)
{
    for (auto _ : state) {
        QMutexLocker locker(&paintMutex);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintMutexBaseline);

void BM_EmptyFrame(benchmark::State &state)
{
    instrumentRootWidget = nullptr;
    for (auto _ : state)
        painterFunction();
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWith100UnchangedWidgets(benchmark::State &state)
{
    auto *root = new Widget(0, 0, 480, 272, nullptr);
    // Ten views of ten children each, like instrument views with their parts.
    for (int view = 0; view < 10; ++view) {
        auto *parent = new Widget(view * 48, 0, 48, 200, root);
        for (int part = 0; part < 9; ++part)
            new Widget(0, part * 20, 48, 20, parent);
    }
    instrumentRootWidget = root;
    // Past the initial repaint counters: nothing changed any more.
    for (int i = 0; i < 10; ++i)
        painterFunction();
    for (auto _ : state)
        painterFunction();
    instrumentRootWidget = nullptr;
    delete root;
}
BENCHMARK(BM_FrameWith100UnchangedWidgets);

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int appArgc = 1;
    Instruments app(appArgc, argv);
    FlipCounter display;
    DisplayServices::install(&display);
    // Measured on a PC without a simulated board: stay off real-time
    // scheduling.
    frameLoop().setRealTimePriority(false);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({{"BM_EmptyFrame", "BM_PaintMutexBaseline"},
                          {"BM_FrameWith100UnchangedWidgets", "BM_PaintMutexBaseline"}});
    benchmark::Shutdown();
    return 0;
}
