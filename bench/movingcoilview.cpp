// The paint cost of one frame of a moving-coil meter (a stereo group's dual
// dial on the British PPM scale: two needles, two lamps with read-outs)
// whose levels change every frame, against a memset of the same screen area
// in the same run. The frames go round the three pages as on the device:
// the frame restores the dial under the needles drawn on the page three
// frames before, the lamps and read-outs are blitted, the needles drawn.

#include "application/initalldefines.h"
#include "config/channelmode/channelmodestereo.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "config/meterscalemanager.h"
#include "dsp/dspcontroller.h"
#include "dsp/outputdata.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/movingcoilinstrument.h"
#include "instrumentview/movingcoilview.h"
#include "view/fastfont.h"

#include "benchdisplay.h"
#include "ratioreporter.h"
#include "tests/instrumentview/fixedratehost.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

namespace {

const int viewX = 8;
const int viewY = 24;
const int viewWidth = 464;
const int viewHeight = 240;

class WalkingOutput : public OutputData
{
public:
    int getData() override { return m_word; }
    int getDataNum() override { return m_word; }
    int m_word = 0;
};

// The application folder the meter reads from its working folder: the
// shipped scales and a plain dial picture of the dials' size.
void makeAppFolder()
{
    const std::filesystem::path app = std::filesystem::path(display().board) / "app";
    std::filesystem::create_directories(app / "bin");
    std::filesystem::create_directories(app / "icons");
    std::filesystem::copy(std::filesystem::path(INSTRUMENTS_SOURCE_DIR) / "device/app/scale",
                          app / "scale", std::filesystem::copy_options::overwrite_existing);
    QImage dial(1000, 630, QImage::Format_ARGB32);
    dial.fill(QColor(20, 20, 20));
    dial.save(QString::fromStdString((app / "icons/Moving_Coil_British_ohne_Knopf_1000Pix.png")
                                         .string()));
    QDir::setCurrent(QString::fromStdString((app / "bin").string()));
    meterScaleManagerInstance.loadScales();
}

void BM_MovingCoilDualChangingEveryFrame(benchmark::State &state)
{
    display();
    vramAllocator.reset();
    InstrumentGroupQueries::install(&instrumentGroupAnswers);
    ChannelModeStereo stereo;
    AudioGroup group;
    group.DomainIndices = {0, 1};
    group.setChannelMode(&stereo);
    // Owned by the processor controller, as every output data.
    WalkingOutput *outputs[2] = {new WalkingOutput, new WalkingOutput};
    {
        MovingCoilInstrument meter(&group);
        for (WalkingOutput *output : outputs)
            meter.addPpmBalOutputData(output);
        MovingCoilView view(viewX, viewY, viewWidth, viewHeight, &meter);
        for (int frame = 0; frame < 3; ++frame) {
            usePage(frame);
            view.paintUpdateRecursive();
        }
        unsigned seed = 12345;
        int frame = 0;
        for (auto _ : state) {
            usePage(frame++);
            for (WalkingOutput *output : outputs) {
                // A random walk of a few per cent per frame, as programme
                // material moves.
                seed = seed * 1103515245u + 12345u;
                const int step = int((seed >> 16) % 400001u) - 200000;
                output->m_word = std::clamp(output->m_word + step, 0, 8388607);
            }
            view.paintDynamicRecursive();
            view.paintDynamicFramebufferRecursive();
            benchmark::ClobberMemory();
        }
        meter.clearPpmBalOutputData();
    }
    dspControllerInstance().startConfig();
    InstrumentGroupQueries::install(nullptr);
}
BENCHMARK(BM_MovingCoilDualChangingEveryFrame);

void BM_MovingCoilViewMemset(benchmark::State &state)
{
    memsetBaseline(state, viewX, viewY, viewWidth, viewHeight);
}
BENCHMARK(BM_MovingCoilViewMemset);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    FixedFrameRate host(60);
    initAllDefines();
    fastFont10 = new FastFont(10);
    makeAppFolder();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({{"BM_MovingCoilDualChangingEveryFrame", "BM_MovingCoilViewMemset"}});
    benchmark::Shutdown();
    return 0;
}
