// The paint cost of one frame of a numeric loudness view showing all seven
// values of a loudness group whose values change every frame, against a
// memset of the same screen area in the same run. The frames go round the
// three pages as on the device.

#include "application/initalldefines.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "config/loudnesstype/ebuloudnesstype.h"
#include "dsp/dspcontroller.h"
#include "dsp/outputdata.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/itubarconfig.h"
#include "instrument/loudnessnumericinstrument.h"
#include "instrumentview/loudnessnumericview.h"
#include "utility/dspvalueformat.h"
#include "view/fastfont.h"

#include "benchdisplay.h"
#include "ratioreporter.h"
#include "tests/instrumentview/fixedratehost.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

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

void BM_NumericLoudnessSevenLines(benchmark::State &state)
{
    display();
    vramAllocator.reset();
    InstrumentGroupQueries::install(&instrumentGroupAnswers);
    AudioGroup group;
    group.DomainIndices = {0, 1};
    group.setLoudnessType(new EbuLoudnessType(&group));
    // Owned by the processor controller, as every output data.
    std::vector<WalkingOutput *> outputs;
    for (int i = 0; i < LoudnessInstrument::OutputCount; ++i) {
        outputs.push_back(new WalkingOutput);
        group.m_loudnessOutputData.push_back(outputs.back());
    }
    LoudnessNumericInstrument numeric(&group);
    for (BarAttribute *bar : numeric.getBarConfig()->getBarAttributes())
        bar->BargraphEnabled.setValue(true);
    LoudnessNumericView view(viewX, viewY, viewWidth, viewHeight, &numeric);
    for (int frame = 0; frame < 3; ++frame) {
        usePage(frame);
        view.paintStaticBackground();
    }
    unsigned seed = 12345;
    int frame = 0;
    for (auto _ : state) {
        usePage(frame++);
        for (WalkingOutput *output : outputs) {
            seed = seed * 1103515245u + 12345u;
            output->m_word = dbToDspWord(-40.0f + float((seed >> 16) % 400u) / 10.0f);
        }
        // The dynamic pass repaints the view's area as the frame loop does.
        view.clearBackground();
        view.paintDynamic();
        benchmark::ClobberMemory();
    }
    group.m_loudnessOutputData.clear();
    dspControllerInstance().startConfig();
    InstrumentGroupQueries::install(nullptr);
}
BENCHMARK(BM_NumericLoudnessSevenLines);

void BM_NumericViewMemset(benchmark::State &state)
{
    memsetBaseline(state, viewX, viewY, viewWidth, viewHeight);
}
BENCHMARK(BM_NumericViewMemset);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    FixedFrameRate host(60);
    initAllDefines();
    fastFont10 = new FastFont(10);
    fastFont48 = new FastFont(48);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({{"BM_NumericLoudnessSevenLines", "BM_NumericViewMemset"}});
    benchmark::Shutdown();
    return 0;
}
