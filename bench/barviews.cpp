// The paint cost of one frame of eight channel strips of a bar block (the
// machinery a programme meter's view is made of: a level bar with peak hold
// and a numeric reading per channel) whose levels change every frame,
// against a memset of the same screen area in the same run. The frames go
// round the three pages as on the device.
//
// The anchor favours neither side evenly: the strips paint only the segments
// of the bars and readings that changed, while the memset writes the whole
// block every frame. The ratio says how a frame compares with clearing the
// block, not how fast the strips write a pixel.

#include "config/meterscalemanager.h"
#include "instrumentview/bargraphics.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/barview.h"
#include "instrumentview/channelbarview.h"
#include "instrumentview/instrumentviewhost.h"
#include "menubase/barcolorsource.h"
#include "view/fastfont.h"
#include "view/fb.h"
#include "view/linuxfbdev.h"

#include "benchdisplay.h"
#include "ratioreporter.h"
#include "tests/instrumentview/fixedratehost.h"
#include "tests/instrumentview/testbars.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const int blockX = 4;
const int blockY = 8;
const int blockWidth = 472;
const int blockHeight = 256;
const int channels = 8;

void BM_EightStripsChangingEveryFrame(benchmark::State &state)
{
    display();
    // Every run builds its screen afresh, as a rebuild of the measuring screen does.
    clearBarGraphicsCache();
    vramAllocator.reset();
    static DefaultBarColors colors;
    const MeterScale *scale = MeterScaleManager::fallbackScale();
    auto block = std::make_shared<BarInstrumentDimension>(
        blockX, blockY, blockWidth, blockHeight, 0, 0, false, channels, scale, 0, nullptr, 0,
        QStringList{"L", "R", "C", "LFE", "LS", "RS", "LB", "RB"}, 1, false, 255, 1000);
    std::vector<std::unique_ptr<LabelledChannel>> strips;
    std::vector<LevelBar *> bars;
    block->startPlacement();
    for (int i = 0; i < channels; ++i) {
        auto strip = std::make_unique<LabelledChannel>(block->getPlacementChannelBarX0(),
                                             block->getPlacementChannelBarY0(),
                                             block->getPlacementChannelBarW(),
                                             block->getPlacementChannelBarH(), i, block, true);
        auto *bar = new LevelBar(block->getPlacementBarX0(), block->getPlacementBarY0(),
                                  block->getPlacementBarW(), block->getPlacementBarH(),
                                  block->getPlacementBarH() * 6 / 10,
                                  block->getPlacementBarH() * 9 / 10, i);
        bar->initBars(0, 0, &colors, scale, false);
        bar->initPeakhold(1, false);
        strip->addBar(bar);
        strip->m_label = QString::number(i + 1);
        strip->m_first = "-18.0";
        strip->m_hold = true;
        strip->init(0, 30, 60, 0);
        bars.push_back(bar);
        strips.push_back(std::move(strip));
        block->nextBarPlacement();
    }
    for (int frame = 0; frame < 3; ++frame) {
        usePage(frame);
        for (auto &strip : strips)
            strip->paintUpdate();
    }
    unsigned seed = 12345;
    int frame = 0;
    for (auto _ : state) {
        usePage(frame++);
        for (int i = 0; i < channels; ++i) {
            // A random walk of a few per cent per frame, as programme material moves.
            seed = seed * 1103515245u + 12345u;
            const int step = int((seed >> 16) % 400001u) - 200000;
            bars[size_t(i)]->m_level = std::clamp(bars[size_t(i)]->m_level + step, 0, 8388607);
            strips[size_t(i)]->paintFast();
            strips[size_t(i)]->paintDynamic();
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EightStripsChangingEveryFrame);

void BM_BlockMemset(benchmark::State &state)
{
    memsetBaseline(state, blockX, blockY, blockWidth, blockHeight);
}
BENCHMARK(BM_BlockMemset);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    FixedFrameRate host(60);
    fastFont10 = new FastFont(10);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({{"BM_EightStripsChangingEveryFrame", "BM_BlockMemset"}});
    std::printf("the strips paint only what changed; the memset writes the whole block\n");
    benchmark::Shutdown();
    return 0;
}
