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

// One task-list entry: the command whose words the chip sends each frame, where they start in that
// frame and how many there are; startTaskList expands each row to six ints {0, core, command,
// offset, words, 0}.
struct Row
{
    int command, offset, words;
};
// The meter task list has 11 rows, so startTaskList passes 66 ints and a count of 11 with 233
// words a frame.
const Row programmeMeterRows[] = {{1, 4, 6},     {0, 0, 4},     {3, 10, 16},  {4, 26, 32},
                                  {5, 58, 32},   {6, 90, 16},   {7, 106, 8},  {16, 194, 16},
                                  {19, 210, 16}, {12, 162, 32}, {22, 226, 7}};
const Row loudnessRows[] = {{0, 0, 4},     {1, 4, 6},     {1, 10, 20},   {8, 30, 32},
                            {9, 62, 32},   {18, 174, 32}, {10, 94, 16},  {11, 110, 16},
                            {13, 126, 16}, {14, 142, 16}, {15, 158, 16}, {21, 206, 33}};
const std::vector<uint32_t> kWeighting48k = {13,         2,          0x3CCCCC,   0xFFC00016, 0x7FFFD5,
                                             0x7F5CEF,   0xFFC00016, 0xFFC0A2A9, 0x311FBD,   0xFFA9DDA1,
                                             0x6C33C2,   0x26593B,   0xFFD11F0A, 0x1F0000};

const Row multicorrelatorRows[] = {{0, 0, 4},   {1, 4, 6},   {3, 10, 18}, {4, 28, 11}, {7, 55, 18},
                                   {8, 73, 11}, {5, 39, 8},  {9, 84, 8},  {6, 47, 8},  {10, 92, 8}};
const Row spectrumRows[] = {{0, 0, 4}, {1, 4, 6}, {2, 10, 62}, {3, 72, 1}, {4, 73, 4}};
const Row vectorscopeRows[] = {{0, 0, 4}, {1, 4, 6}};

// What the chip runs: the programme meter and loudness images, or the
// analysers: the multicorrelator (two 7.1 groups) or the vectorscope (two
// traces) on core 0, the spectrum (1/6 octave over all 16 inputs) on core 1.
enum Images { MeterImages, MulticorrelatorAndSpectrum, VectorscopeAndSpectrum };

// A board in a temporary folder whose chip runs the images with `inputs`
// inputs a core routed from the built-in programme.
class SimulatedChip
{
public:
    // Builds the board in this order: temporary folder and environment variable, board reset, the
    // two devices, the simulated clock, FPGA routing over I2C, then either the analyser setup or
    // the meter parameters and both task lists.
    explicit SimulatedChip(int inputs, Images images = MeterImages)
    {
        char folder[] = "/tmp/simspidsp-bench-XXXXXX";
        m_folder = mkdtemp(folder);
        setenv("INSTRUMENTS_SIMBOARD", m_folder.c_str(), 1);
        SimBoard::reset();
        m_fd = DeviceFile::open("/dev/spi", O_RDWR);
        m_i2c = DeviceFile::open("/dev/i2c-0", O_RDWR);
        // The simulator reads and advances time only through m_now, so each fetch controls how
        // much signal time has passed.
        spi().clock().set([this] { return m_now; }, [this](int64_t us) { m_now += us; });
        std::vector<uint8_t> routing(208, 0xFF);
        for (int core = 0; core < 2; ++core) {
            // Input n of a core goes to index 64 + core * 8 + n / 2, plus 16 for odd n; for
            // example, core 1 and input 3 give 64 + 8 + 1 + 16 = 89. With 16 inputs, core 0 fills
            // 64 to 71 and 80 to 87, and core 1 fills 72 to 79 and 88 to 95; every other entry
            // keeps 0xFF.
            for (int n = 0; n < inputs; ++n)
                routing[size_t(64 + core * 8 + n / 2 + (n % 2 ? 16 : 0))] = uint8_t(n);
        }
        // The frame is two header bytes, the 208 routing bytes and a CRC byte, 211 bytes in all.
        std::vector<uint8_t> frame(2 + routing.size());
        frame[0] = 3;
        frame[1] = 208;
        std::copy(routing.begin(), routing.end(), frame.begin() + 2);
        // The CRC starts from the shifted device address and then runs over every frame byte, so
        // the address is part of the check.
        uint8_t crc = SimFpgaI2c::crc8(0, uint8_t(CycloneAddress << 1));
        for (uint8_t b : frame)
            crc = SimFpgaI2c::crc8(crc, b);
        frame.push_back(crc);
        SimBoard::instance()->deviceAs<SimI2cBus>("/dev/i2c-0")->slaveAs<SimFpgaI2c>(CycloneAddress)->write(
            frame.data(), frame.size());
        if (images != MeterImages) {
            startAnalysers(images);
            return;
        }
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
        // One word per routed input follows the count stored in sums[3].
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
    // The board is reset before its folder is deleted.
    ~SimulatedChip()
    {
        DeviceFile::close(m_fd);
        DeviceFile::close(m_i2c);
        SimBoard::reset();
        unsetenv("INSTRUMENTS_SIMBOARD");
        std::system(("rm -rf '" + m_folder + "'").c_str());
    }
    // Each fetch moves the clock 16667 µs, one microsecond more than a 60 Hz frame of 16666 µs, so
    // every call has at least one full frame to return.
    void fetch()
    {
        m_now += 1000000 / 60 + 1;
        // Core 0's words land in m_ppm and core 1's in m_spl.
        int *buffers[2] = {m_ppm.data(), m_spl.data()};
        TaskListDataRequest request{buffers, 0};
        DeviceFile::ioctl(m_fd, SPI_DSP_GET_TASKLIST_DATA, &request);
        benchmark::DoNotOptimize(m_ppm.data());
    }

private:
    void startAnalysers(Images images)
    {
        if (images == MulticorrelatorAndSpectrum) {
            write(0, 0, {7985, 8, 0, 8191, 274, 0x800226, 0x1A769, 0x834ED5, 0, 0});
            write(0, 1, {7985, 8, 8, 8191, 274, 0x800226, 0x1A769, 0x834ED5, 0, 0});
            startTaskList(0, multicorrelatorRows, 100);
        } else {
            write(0, 0, {15, 0, 256, 274, 0x800227, 0x95A00, 0x9F99});
            write(0, 2, {0x400000, 0, 0, 0x400000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
            startTaskList(0, vectorscopeRows, 10);
        }
        // 60 bands of one section, spread over the five stages as a 1/6
        // octave bank is; the coefficients only need to be stable.
        std::vector<uint32_t> table(413, 0);
        // Each of the 60 bands takes six words from index 5, so the last band ends at index 364 in
        // the 413-word table.
        table[3] = 60;
        table[4] = 1;
        for (int b = 0; b < 60; ++b) {
            const int first = 5 + 6 * b;
            // Bands 0 to 11 get stage 4, bands 12 to 23 stage 3, and so on down to stage 0 for
            // bands 48 to 59.
            table[size_t(first)] = uint32_t(4 - std::min(4, b / 12));
            table[size_t(first + 1)] = 0x020000;
            table[size_t(first + 3)] = 0x3A0000;
            table[size_t(first + 4)] = 0xFE0000;
            table[size_t(first + 5)] = 0xC40000;
        }
        write(1, 2, table);
        // The first 16 words share one value, one per input of the spectrum core; the last two are
        // set separately.
        std::vector<uint32_t> downmix(18, 0x80000);
        downmix[16] = 0x10000;
        downmix[17] = 0x100000;
        write(1, 1, downmix);
        write(1, 3, {0xC0, 0x271A7F, 0x3FFE7F, 0x400300, 0x300, 0x9C69FD, 0x3FFA00, 0x400C00,
                     0xBFF, 0xCA99E4, 0x3FE800, 0x403000, 0x2FF8, 0xA36CF6, 0x3FA00C, 0x40BFF4,
                     0xBDF1, 0x48841D, 0x3E841D, 0x2F7C4, 0x7AE146, 1, 1});
        write(1, 4, {0x3006, 0});
        startTaskList(1, spectrumRows, 77);
    }
    SimSpiDsp &spi() { return *SimBoard::instance()->deviceAs<SimSpiDsp>("/dev/spi"); }
    void write(int core, int command, const std::vector<uint32_t> &words)
    {
        DspWriteRequest request{0, core, command, int(words.size()), words.data()};
        DeviceFile::ioctl(m_fd, SpiDspWriteRequest, &request);
    }
    // N comes from the array's type, so the row count passed to the chip always matches the table.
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
    // Each buffer holds 150 frames of its meter task list, 233 or 239 words a frame; the analyser
    // lists use fewer words a frame, 100, 10 and 77.
    std::vector<int> m_ppm = std::vector<int>(150 * 233);
    std::vector<int> m_spl = std::vector<int>(150 * 239);
};

// Renders 800 samples of each input per iteration into one shared buffer, which each input
// overwrites.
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
    // One chip is set up per benchmark run; only the fetches are timed.
    SimulatedChip chip(int(state.range(0)));
    for (auto _ : state)
        chip.fetch();
}

// The arguments give the run names /2 and /16 that main pairs in its ratio table.
BENCHMARK(BM_Baseline_GenerateInputs)->Arg(2)->Arg(16)->Unit(benchmark::kMicrosecond);
// The analyser images with all 16 inputs routed: 0 multicorrelator and
// spectrum, 1 vectorscope and spectrum.
void BM_FetchAnalyserFrame(benchmark::State &state)
{
    // Any argument other than 0 selects the vectorscope images.
    SimulatedChip chip(16, state.range(0) == 0 ? MulticorrelatorAndSpectrum : VectorscopeAndSpectrum);
    for (auto _ : state)
        chip.fetch();
}

BENCHMARK(BM_FetchFrame)->Arg(2)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FetchAnalyserFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Both analyser runs route 16 inputs, so they are set against the 16-input baseline; a ratio
    // below 1.0 means fetching costs more than generating the inputs alone.
    reporter.printRatios({{"BM_FetchFrame/2", "BM_Baseline_GenerateInputs/2"},
                          {"BM_FetchFrame/16", "BM_Baseline_GenerateInputs/16"},
                          {"BM_FetchAnalyserFrame/0", "BM_Baseline_GenerateInputs/16"},
                          {"BM_FetchAnalyserFrame/1", "BM_Baseline_GenerateInputs/16"}});
    benchmark::Shutdown();
    return 0;
}
