// Cost of the simulated signal processors per fetched frame (both cores,
// 800 samples at 48 kHz), against a baseline that only generates the same
// inputs' audio, the least any simulation of them must do.
#include "platform/boardinterface/i2cinterface.h"
#include "platform/boardinterface/spiinterface.h"
#include "platform/devicefile.h"
#include "platform/simboard/boardconfig.h"
#include "platform/simboard/simaudiosignal.h"
#include "platform/simboard/simboard.h"
#include "platform/simboard/simfpgai2c.h"
#include "platform/simboard/simi2cbus.h"
#include "platform/simboard/simspidsp.h"

#include "ratioreporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Row
{
    int command, offset, words;
};
const Row programmeMeterRows[] = {{1, 4, 6},     {0, 0, 4},     {3, 10, 16},  {4, 26, 32},
                                  {5, 58, 32},   {6, 90, 16},   {7, 106, 8},  {16, 194, 16},
                                  {19, 210, 16}, {12, 162, 32}, {22, 226, 7}};
const Row loudnessRows[] = {{0, 0, 4},     {1, 4, 6},     {1, 10, 20},   {8, 30, 32},
                            {9, 62, 32},   {18, 174, 32}, {10, 94, 16},  {11, 110, 16},
                            {13, 126, 16}, {14, 142, 16}, {15, 158, 16}, {21, 206, 33}};
const std::vector<uint32_t> kWeighting48k = {13,         2,          0x3CCCCC,   0xFFC00016, 0x7FFFD5,
                                             0x7F5CEF,   0xFFC00016, 0xFFC0A2A9, 0x311FBD,   0xFFA9DDA1,
                                             0x6C33C2,   0x26593B,   0xFFD11F0A, 0x1F0000};

// A board in a temporary folder whose chip runs both images with `inputs`
// inputs a core routed from the built-in programme.
class SimulatedChip
{
public:
    explicit SimulatedChip(int inputs)
    {
        char folder[] = "/tmp/simspidsp-bench-XXXXXX";
        m_folder = mkdtemp(folder);
        setenv("INSTRUMENTS_SIMBOARD", m_folder.c_str(), 1);
        SimBoard::reset();
        m_fd = DeviceFile::open("/dev/spi", O_RDWR);
        m_i2c = DeviceFile::open("/dev/i2c-0", O_RDWR);
        spi().clock().set([this] { return m_now; }, [this](int64_t us) { m_now += us; });
        std::vector<uint8_t> routing(208, 0xFF);
        for (int core = 0; core < 2; ++core) {
            for (int n = 0; n < inputs; ++n)
                routing[size_t(64 + core * 8 + n / 2 + (n % 2 ? 16 : 0))] = uint8_t(n);
        }
        std::vector<uint8_t> frame(2 + routing.size());
        frame[0] = 3;
        frame[1] = 208;
        std::copy(routing.begin(), routing.end(), frame.begin() + 2);
        uint8_t crc = SimFpgaI2c::crc8(0, uint8_t(CycloneAddress << 1));
        for (uint8_t b : frame)
            crc = SimFpgaI2c::crc8(crc, b);
        frame.push_back(crc);
        SimBoard::instance()->deviceAs<SimI2cBus>("/dev/i2c-0")->slaveAs<SimFpgaI2c>(CycloneAddress)->write(
            frame.data(), frame.size());
        std::vector<uint32_t> parameters(163, 0);
        parameters[8] = parameters[9] = 0x249249;
        parameters[18] = 8387600;
        parameters[19] = 8252000; // 10 ms
        write(0, 6, parameters);
        write(0, 11, {1, uint32_t(inputs / 2), 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 256, 274, 0x800227});
        write(1, 8, kWeighting48k);
        std::vector<uint32_t> sums(221, 0);
        sums[0] = 1;
        sums[2] = 16;
        sums[3] = uint32_t(inputs);
        for (int n = 0; n < inputs; ++n)
            sums[size_t(4 + n)] = 524324;
        write(1, 12, sums);
        std::vector<uint32_t> loudness(41, 0);
        loudness[0] = 17;
        loudness[1] = 16;
        loudness[2] = 17;
        loudness[3] = 60;
        write(1, 19, loudness);
        startTaskList(0, programmeMeterRows, 233);
        startTaskList(1, loudnessRows, 239);
    }
    ~SimulatedChip()
    {
        DeviceFile::close(m_fd);
        DeviceFile::close(m_i2c);
        SimBoard::reset();
        unsetenv("INSTRUMENTS_SIMBOARD");
        std::system(("rm -rf '" + m_folder + "'").c_str());
    }
    void fetch()
    {
        m_now += 1000000 / 60 + 1;
        int *buffers[2] = {m_ppm.data(), m_spl.data()};
        TaskListDataRequest request{buffers, 0};
        DeviceFile::ioctl(m_fd, SPI_DSP_GET_TASKLIST_DATA, &request);
        benchmark::DoNotOptimize(m_ppm.data());
    }

private:
    SimSpiDsp &spi() { return *SimBoard::instance()->deviceAs<SimSpiDsp>("/dev/spi"); }
    void write(int core, int command, const std::vector<uint32_t> &words)
    {
        DspWriteRequest request{0, core, command, int(words.size()), words.data()};
        DeviceFile::ioctl(m_fd, SpiDspWriteRequest, &request);
    }
    template <size_t N> void startTaskList(int core, const Row (&rows)[N], int wordsPerFrame)
    {
        std::vector<int> entries;
        for (const Row &row : rows)
            entries.insert(entries.end(), {0, core, row.command, row.offset, row.words, 0});
        TaskListRequest request{core, entries.data(), int(N), wordsPerFrame};
        DeviceFile::ioctl(m_fd, SpiStartTaskListRequest, &request);
    }

    std::string m_folder;
    int m_fd = -1;
    int m_i2c = -1;
    int64_t m_now = 0;
    std::vector<int> m_ppm = std::vector<int>(150 * 233);
    std::vector<int> m_spl = std::vector<int>(150 * 239);
};

void BM_Baseline_GenerateInputs(benchmark::State &state)
{
    const int inputs = int(state.range(0));
    BoardConfig config;
    std::vector<std::unique_ptr<SimAudioSignal>> signals;
    for (int n = 0; n < inputs; ++n)
        signals.push_back(std::make_unique<SimAudioSignal>(config, n, 48000));
    std::vector<float> samples(800);
    for (auto _ : state) {
        for (auto &signal : signals)
            signal->render(samples.data(), 800);
        benchmark::DoNotOptimize(samples.data());
    }
}

void BM_FetchFrame(benchmark::State &state)
{
    SimulatedChip chip(int(state.range(0)));
    for (auto _ : state)
        chip.fetch();
}

BENCHMARK(BM_Baseline_GenerateInputs)->Arg(2)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FetchFrame)->Arg(2)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({{"BM_FetchFrame/2", "BM_Baseline_GenerateInputs/2"},
                          {"BM_FetchFrame/16", "BM_Baseline_GenerateInputs/16"}});
    benchmark::Shutdown();
    return 0;
}
