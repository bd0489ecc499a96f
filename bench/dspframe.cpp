// Cost of one painted frame of the signal processors for the largest
// configuration they accept (16 programme-meter inputs in two 8-channel
// groups on core 0, the loudness program on core 1): the fetch through the
// link, the decode of the rows, the output data and the loudness
// calculators; against a copy of the same frame words (memcpy), measured
// in the same run.
//
// The fetch goes to the simulated /dev/spi, whose clock is held so that
// every fetch delivers exactly one frame; its cost is mostly the simulated
// device's (request log, scripted words), so the decode is also measured
// alone.
#include "ratioreporter.h"

#include "config/boardglobalconfighost.h"
#include "config/globalconfig.h"
#include "dsp/dspcontroller.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/lraoutputdata.h"
#include "dsp/mmaxoutputdata.h"
#include "dsp/ppmdsp.h"
#include "dsp/shortoutputdata.h"
#include "dsp/smaxoutputdata.h"
#include "dsp/sploutputdata.h"
#include "dsp/tpmaxoutputdata.h"
#include "hardware/mainboard.h"
#include "hardware/spilink.h"
#include "platform/simboard/simboard.h"
#include "platform/simboard/simspidsp.h"
#include "tests/dsp/testdoubles.h"
#include "tests/dsp/testscales.h"
#include "utility/dspvalueformat.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The loudness program's frame: 239 words; the rows the output data read
// (10: momentary words, 11: sample count and energies) where the program
// has them.
DspCommand loudnessTable[] = {
    {0, "Keepalive", 0, 4}, {0, "ProfileDsp", 1, 6}, {0, "R2", 2, 16},   {0, "R3", 3, 32},
    {0, "R4", 4, 32},       {0, "R5", 5, 16},         {0, "R6", 6, 16},   {0, "R7", 7, 16},
    {0, "R8", 8, 16},       {0, "R9", 9, 16},         {0, "R10", 10, 16}, {0, "R11", 11, 33},
    {0, "R12", 12, 20},
};

class LoudnessProgram : public Dsp
{
public:
    LoudnessProgram(int chip, int core)
        : Dsp("BASISB.PBL", chip, core, loudnessTable, 13)
    {
    }
    void initTasklist() override
    {
        beginTaskList();
        for (int row = 0; row < rowCount(); ++row)
            addTask(row, 0);
        endTaskList();
    }
    const char *getClassName() const override { return "LoudnessProgram"; }
};

class LoudnessPrograms : public TestPrograms
{
public:
    Dsp *create(Program, int chip, int core) override { return new LoudnessProgram(chip, core); }
};

class BenchConfigHost : public BoardGlobalConfigHost
{
public:
    QString firmwareVersion() const override { return QString(); }
    QString chipId() const override { return QString(); }
    QString macAddress() const override { return QString(); }
    QStringList presetNames() const override { return QStringList(); }
};

// The configuration, set up once for the whole run.
struct Rig
{
    BenchConfigHost host;
    TestScales scales;
    LoudnessPrograms programs;
    TestGroup first{8, false};
    TestGroup second{8, false};
    TestMeter firstMeter{&first};
    TestMeter secondMeter{&second};
    TestLoudnessType loudness{&first};
    std::vector<OutputData *> outputs; // every output of the frame, in update order
    IntegratedOutputData *integrated = nullptr;
    std::vector<uint32_t> frameWords;
    int64_t now = 0;
};

Rig *rig = nullptr;

bool setUpRig()
{
    char folder[] = "/tmp/benchdspXXXXXX";
    if (!mkdtemp(folder))
        return false;
    setenv("INSTRUMENTS_SIMBOARD", folder, 1);
    rig = new Rig;
    GlobalConfigHost::install(&rig->host);
    DspMeterScales::install(&rig->scales);
    DspPrograms::install(&rig->programs);
    dspValueFormat.init();
    std::fflush(stdout);
    if (openDevices() != 0)
        return false;
    SimSpiDsp *spi = SimBoard::instance()->deviceAs<SimSpiDsp>("/dev/spi");
    spi->clock().set([] { return rig->now; }, [](int64_t us) { rig->now += us; });

    DspController &controller = dspControllerInstance();
    controller.setupAudioGroup(&rig->first);
    controller.setupProgramMeter(&rig->firstMeter);
    controller.setupAudioGroup(&rig->second);
    controller.setupProgramMeter(&rig->secondMeter);
    Dsp *ppm = controller.getDsp(0);
    Dsp *spl = controller.getDsp(1);
    if (!ppm || !spl || controller.currentPpmDsp()->isProgramMeterPossible(1))
        return false;
    rig->first.spl = spl;
    rig->loudness.weightings = QList<float>();
    for (int i = 0; i < 8; ++i)
        rig->loudness.weightings.append(0.0f);
    QList<SplOutputData *> channels;
    for (int i = 0; i < 8; ++i)
        channels.append(new SplOutputData(spl, 3, 4, i, i, &rig->loudness, nullptr));
    auto *shortTerm = new ShortOutputData(channels, rig->scales.getScale("Loud"), &rig->loudness);
    rig->integrated = new IntegratedOutputData(channels[0], rig->scales.getScale("Loud"),
                                               &rig->loudness);
    for (OutputData *output : rig->first.outputs + rig->second.outputs)
        rig->outputs.push_back(output);
    rig->outputs.push_back(shortTerm);
    rig->outputs.push_back(rig->integrated);
    rig->outputs.push_back(new LraOutputData(shortTerm, &rig->loudness));
    rig->outputs.push_back(new TpMaxOutputData(&rig->loudness));
    rig->outputs.push_back(new MMaxOutputData(channels[0]));
    rig->outputs.push_back(new SMaxOutputData(shortTerm));
    ppm->initTasklist();
    spl->initTasklist();

    // One frame of each core: programme levels, and 200 samples of -23 LUFS.
    std::vector<uint32_t> words(size_t(ppm->wordsPerFrame() + spl->wordsPerFrame()), 0);
    for (int i = 0; i < 32; ++i)
        words[size_t(ppm->command(4).offset + i)] = uint32_t(dbToDspWord(-18.0f - i));
    uint32_t *loud = words.data() + ppm->wordsPerFrame();
    const int samples = loudnessTable[11].offset;
    loud[samples] = 200;
    const int64_t energy = int64_t(std::ldexp(std::pow(10.0, -2.3), 39)) * 200;
    for (int e = 0; e < 16; ++e) {
        loud[samples + 2 * e + 1] = uint32_t(energy >> 24);
        loud[samples + 2 * e + 2] = uint32_t(energy & 0xFFFFFF);
        loud[loudnessTable[10].offset + e] = uint32_t(dbToDspWord(-23.0f));
    }
    spi->setScript(words);
    rig->frameWords = words;
    return true;
}

// The frame's words copied into the two cores' buffers, as a fetch must.
void BM_Baseline_MemcpyFrame(benchmark::State &state)
{
    DspController &controller = dspControllerInstance();
    int *first = controller.getDsp(0)->dataBuffer();
    int *second = controller.getDsp(1)->dataBuffer();
    const size_t firstWords = size_t(controller.getDsp(0)->wordsPerFrame());
    const size_t secondWords = rig->frameWords.size() - firstWords;
    for (auto _ : state) {
        std::memcpy(first, rig->frameWords.data(), firstWords * sizeof(int));
        std::memcpy(second, rig->frameWords.data() + firstWords, secondWords * sizeof(int));
        benchmark::ClobberMemory();
    }
}

void BM_Fetch(benchmark::State &state)
{
    DspController &controller = dspControllerInstance();
    for (auto _ : state)
        benchmark::DoNotOptimize(controller.fetchTaskListData());
}

// The decode of the rows, every output's update and words, and the
// summation step of the integrated loudness.
void decodeFrame()
{
    for (OutputData *output : rig->outputs) {
        output->update();
        benchmark::DoNotOptimize(output->getData());
        benchmark::DoNotOptimize(output->getDataNum());
    }
    rig->integrated->updateInThread();
}

void BM_DecodeOutputsCalculators(benchmark::State &state)
{
    for (auto _ : state)
        decodeFrame();
}

// One painted frame: fetch, decode, output data, calculators.
void BM_FetchDecodeOutputsCalculators(benchmark::State &state)
{
    DspController &controller = dspControllerInstance();
    for (auto _ : state) {
        controller.fetchTaskListData();
        decodeFrame();
    }
    state.counters["frames"] = double(controller.frameCount());
}

} // namespace

BENCHMARK(BM_Baseline_MemcpyFrame);
BENCHMARK(BM_Fetch);
BENCHMARK(BM_DecodeOutputsCalculators);
BENCHMARK(BM_FetchDecodeOutputsCalculators);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // The processors' messages while they are set up are not part of the
    // report.
    std::fflush(stdout);
    const int console = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    const bool ready = setUpRig();
    std::fflush(stdout);
    dup2(console, STDOUT_FILENO);
    close(nowhere);
    close(console);
    if (!ready) {
        std::fprintf(stderr, "bench_dspframe: the configuration could not be set up\n");
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({{"BM_Fetch", "BM_Baseline_MemcpyFrame"},
                          {"BM_DecodeOutputsCalculators", "BM_Baseline_MemcpyFrame"},
                          {"BM_FetchDecodeOutputsCalculators", "BM_Baseline_MemcpyFrame"}});
    return 0;
}
