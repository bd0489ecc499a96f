// The paint cost of one frame of the real-time analyser view with 61 bands
// moving and of the vectorscope view with a frame's block of points,
// against a memset of the same screen area in the same run. The frames go
// round the three pages as on the device; each frame repaints the view's
// static layers as the frame loop does.

#include "application/initalldefines.h"
#include "config/channelmode/channelmodestereo.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "config/meterscale.h"
#include "config/meterscalemanager.h"
#include "dsp/dspcontroller.h"
#include "dsp/rtadsp.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/rtainstrument.h"
#include "instrument/vectorscopeinstrument.h"
#include "instrumentview/rtaview.h"
#include "instrumentview/vectorscopeview.h"
#include "view/fastfont.h"

#include "benchdisplay.h"
#include "ratioreporter.h"
#include "tests/instrumentview/fixedratehost.h"
#include "tests/instrumentview/standardboardhost.h"

#include <QDir>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int viewX = 8;
const int viewY = 24;
const int viewWidth = 464;
const int viewHeight = 240;
// A square vectorscope of the same height.
const int scopeWidth = 240;
// Points of one frame: 48 kHz at 60 frames per second.
const int pointsPerFrame = 800;

struct StereoGroup
{
    StereoGroup()
    {
        InstrumentGroupQueries::install(&instrumentGroupAnswers);
        group.DomainIndices = {0, 1};
        group.setChannelMode(&stereo);
    }
    ~StereoGroup() { InstrumentGroupQueries::install(nullptr); }
    ChannelModeStereo stereo;
    AudioGroup group;
};

// The whole frame (static layers included, as the frame loop paints them)
// or, with the argument 1, only the bar area's background and the bars.
void BM_RtaSixtyOneBands(benchmark::State &state)
{
    const bool barsOnly = state.range(0) == 1;
    display();
    vramAllocator.reset();
    StereoGroup stereo;
    RtaInstrument rta(&stereo.group);
    rta.Filter.setValue(RtaFilter_1_6);
    rta.HighpassFilter.value = false;
    RtaDsp processor(0, 1);
    processor.initTasklist();
    rta.setRtaDsp(&processor);
    int *bands = processor.dataBuffer() + processor.command(RtaDsp::RtaRxRtaData).offset;
    RtaView view(viewX, viewY, viewWidth, viewHeight, &rta);
    if (view.barCount() != 61)
        state.SkipWithError("not 61 bars");
    for (int frame = 0; frame < 3; ++frame) {
        usePage(frame);
        view.paintUpdate();
    }
    unsigned seed = 12345;
    int frame = 0;
    for (auto _ : state) {
        usePage(frame++);
        for (int band = 1; band <= 61; ++band) {
            seed = seed * 1103515245u + 12345u;
            bands[band] = int((seed >> 8) & 0x7FFFFF);
        }
        view.paintStaticBackground();
        view.paintDynamic();
        if (!barsOnly)
            view.paintStaticForeground();
        benchmark::ClobberMemory();
    }
    rta.setRtaDsp(nullptr);
}
BENCHMARK(BM_RtaSixtyOneBands)->Arg(0)->Arg(1);

void BM_RtaViewMemset(benchmark::State &state)
{
    memsetBaseline(state, viewX, viewY, viewWidth, viewHeight);
}
BENCHMARK(BM_RtaViewMemset);

void BM_VectorscopeFrame(benchmark::State &state)
{
    display();
    vramAllocator.reset();
    StereoGroup stereo;
    VectorscopeInstrument scope(&stereo.group);
    VectorscopeView view(viewX, viewY, scopeWidth, viewHeight, &scope);
    // A Lissajous figure of two close frequencies, drifting frame by frame.
    std::vector<std::vector<uint32_t>> blocks(16);
    int n = 0;
    for (std::vector<uint32_t> &block : blocks) {
        for (int i = 0; i < pointsPerFrame; ++i, ++n) {
            const int h = int(std::lround(0.9 * view.radius() * std::sin(n * 0.0131)));
            const int v = int(std::lround(0.9 * view.radius() * std::cos(n * 0.0127)));
            block.push_back((uint32_t(v & 0x7FF) << 13) | (uint32_t(h & 0x7FF) << 1));
        }
    }
    for (int frame = 0; frame < 3; ++frame) {
        usePage(frame);
        view.paintUpdate();
    }
    int frame = 0;
    for (auto _ : state) {
        usePage(frame);
        const std::vector<uint32_t> &block = blocks[size_t(frame++) % blocks.size()];
        view.paintStaticBackground();
        // What paintDynamic does with the processor's block of the frame.
        view.plotPoints(block.data(), int(block.size()), 0, 1);
        view.paintStaticForeground();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_VectorscopeFrame);

void BM_VectorscopeViewMemset(benchmark::State &state)
{
    memsetBaseline(state, viewX, viewY, scopeWidth, viewHeight);
}
BENCHMARK(BM_VectorscopeViewMemset);

// The shipped analyser scales, read as start-up reads them from "../scale/".
void loadShippedScales()
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(INSTRUMENTS_SOURCE_DIR "/device/app/images"));
    if (!QDir(QStringLiteral("../scale")).exists())
        std::fprintf(stderr, "bench: no shipped scales\n");
    meterScaleManagerInstance.loadScales();
    QDir::setCurrent(previous);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    FixedFrameRate host(60);
    // The scales' fall-back steps ask the device settings' host.
    StandardBoardHost board;
    initAllDefines();
    if (meterScaleManagerInstance.getScale(QStringLiteral("Rta9dB"))->getName() != QLatin1String("Rta9dB"))
        loadShippedScales();
    fastFont10 = new FastFont(10);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({{"BM_RtaSixtyOneBands/0", "BM_RtaViewMemset"},
                          {"BM_RtaSixtyOneBands/1", "BM_RtaViewMemset"},
                          {"BM_VectorscopeFrame", "BM_VectorscopeViewMemset"}});
    benchmark::Shutdown();
    return 0;
}
