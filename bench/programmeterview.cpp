// The paint cost of one frame of an eight-channel programme meter view
// whose levels change every frame, against a memset of the same screen area
// in the same run: the PPM bars alone (as the built-in preset shows them),
// and PPM and loudness bars side by side with both readings. The frames go
// round the three pages as on the device.

#include "config/globalconfig.h"
#include "instrumentview/bargraphics.h"
#include "instrumentview/programmeterview.h"
#include "utility/dspvalueformat.h"
#include "view/fastfont.h"

#include "benchdisplay.h"
#include "ratioreporter.h"
#include "tests/application/instrumentview/programmetergroup.h"
#include "tests/instrumentview/fixedratehost.h"
#include "tests/instrumentview/standardboardhost.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

const int viewX = 8;
const int viewY = 10;
const int viewWidth = 464;
const int viewHeight = 252;
const int channels = 8;

// A random walk of a few per cent per frame, as programme material moves.
int walk(unsigned &seed, int word)
{
    seed = seed * 1103515245u + 12345u;
    const int step = int((seed >> 16) % 400001u) - 200000;
    return std::clamp(word + step, 0, 8388607);
}

void paintEightChannels(benchmark::State &state, bool loudnessBars)
{
    display();
    clearBarGraphicsCache();
    vramAllocator.reset();
    ProgramMeterGroup group(channels, true, "EBU");
    group.enableBars(true, loudnessBars);
    group.meter->BarStyle.setValue(BarStyleDual);
    group.meter->NumericType.setValue(loudnessBars ? NumericTypePpmSpl : NumericTypePpm);
    ProgramMeterView view(viewX, viewY, viewWidth, viewHeight, group.meter.get());
    if (view.isTooSmall() || view.channelBars().size() != size_t(channels)) {
        state.SkipWithError("the view did not lay out eight strips");
        return;
    }
    for (int frame = 0; frame < 3; ++frame) {
        usePage(frame);
        view.paintUpdate();
    }
    // The meter settles before it is measured.
    int frame = 0;
    while (view.resetCountdown() > 0) {
        usePage(frame++);
        view.paintDynamic();
        view.paintFast();
    }
    unsigned seed = 12345;
    for (auto _ : state) {
        usePage(frame++);
        for (int i = 0; i < channels; ++i) {
            SetOutput &ppm = *group.ppm[size_t(i)];
            SetOutput &loudness = *group.loudness[size_t(i)];
            ppm.m_bar = walk(seed, ppm.m_bar);
            ppm.m_number = ppm.m_bar;
            loudness.m_bar = walk(seed, loudness.m_bar);
            loudness.m_number = loudness.m_bar;
        }
        view.paintDynamic();
        view.paintFast();
        benchmark::ClobberMemory();
    }
}

void BM_ProgrammeMeterEightPpmBars(benchmark::State &state)
{
    paintEightChannels(state, false);
}
BENCHMARK(BM_ProgrammeMeterEightPpmBars);

void BM_ProgrammeMeterEightPpmAndLoudnessBars(benchmark::State &state)
{
    paintEightChannels(state, true);
}
BENCHMARK(BM_ProgrammeMeterEightPpmAndLoudnessBars);

void BM_ProgrammeMeterMemset(benchmark::State &state)
{
    memsetBaseline(state, viewX, viewY, viewWidth, viewHeight);
}
BENCHMARK(BM_ProgrammeMeterMemset);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    FixedFrameRate host(60);
    // The scales' fall-back steps take the standard board's frame rate.
    StandardBoardHost board;
    initAllDefines();
    loadShippedScales(std::string(INSTRUMENTS_SOURCE_DIR) + "/device/app/scale", display().board + "/app");
    fastFont10 = new FastFont(10);
    globalConfig.GroupTitleMode.setValue(GroupTitleModeTemp);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({{"BM_ProgrammeMeterEightPpmBars", "BM_ProgrammeMeterMemset"},
                          {"BM_ProgrammeMeterEightPpmAndLoudnessBars", "BM_ProgrammeMeterMemset"}});
    benchmark::Shutdown();
    return 0;
}
