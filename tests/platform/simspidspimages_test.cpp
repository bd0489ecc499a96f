#include "support/tempboard.h"
#include "support/tempfolder.h"
#include "support/wavefilewriter.h"

#include "platform/boardinterface/i2cinterface.h"
#include "platform/boardinterface/spiinterface.h"
#include "platform/boardinterface/sscinterface.h"
#include "platform/devicefile.h"
#include "platform/simboard/simaudiosignal.h"
#include "platform/simboard/simboard.h"
#include "platform/simboard/simfpgai2c.h"
#include "platform/simboard/simframerate.h"
#include "platform/simboard/simi2cbus.h"
#include "platform/simboard/simspidsp.h"
#include "platform/simboard/simssc.h"

#include <gtest/gtest.h>

#include <ebur128.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// The rows the program's processor classes fetch, {command, offset, words},
// in their frame layouts.
struct Row
{
    int command, offset, words;
};
const Row programmeMeterRows[] = {{0, 0, 4},     {1, 4, 6},     {3, 10, 16},   {4, 26, 32},
                                  {5, 58, 32},   {6, 90, 16},   {7, 106, 8},   {12, 162, 32},
                                  {16, 194, 16}, {19, 210, 16}, {22, 226, 7}};
const Row loudnessRows[] = {{0, 0, 4},     {1, 4, 6},     {1, 10, 20},   {8, 30, 32},
                            {9, 62, 32},   {10, 94, 16},  {11, 110, 16}, {13, 126, 16},
                            {14, 142, 16}, {15, 158, 16}, {18, 174, 32}, {21, 206, 33}};
const int PpmWords = 233;
const int SplWords = 239;
const double FullScale = 8388607.0;

// The K-weighting block the loudness processor class sends at 48 kHz.
const std::vector<uint32_t> kWeighting48k = {13,         2,          0x3CCCCC,   0xFFC00016, 0x7FFFD5,
                                             0x7F5CEF,   0xFFC00016, 0xFFC0A2A9, 0x311FBD,   0xFFA9DDA1,
                                             0x6C33C2,   0x26593B,   0xFFD11F0A, 0x1F0000};

double wordDb(int32_t word)
{
    if (word & 0x800000)
        return -20.0 * std::log10((word & 0x7FFFFF) / FullScale);
    return word > 0 ? 20.0 * std::log10(word / FullScale) : -INFINITY;
}

uint32_t q23(double value)
{
    return uint32_t(int32_t(float(value) * 8388607.0f));
}

// A board whose chip runs the programme-meter image on core 0 and the
// loudness image on core 1, with processor inputs routed from FPGA sources.
class SimDspImageTest : public ::testing::Test
{
protected:
    void open(const std::string &knobs)
    {
        m_board.reset();
        m_board = std::make_unique<TempBoard>(knobs);
        m_fd = DeviceFile::open("/dev/spi", O_RDWR);
        ASSERT_GE(m_fd, 0);
        spi().clock().set([this] { return m_now; }, [this](int64_t us) { m_now += us; });
        ASSERT_GE(DeviceFile::open("/dev/i2c-0", O_RDWR), 0);
    }
    void TearDown() override
    {
        if (m_fd >= 0)
            DeviceFile::close(m_fd);
    }
    SimSpiDsp &spi() { return *SimBoard::instance()->deviceAs<SimSpiDsp>("/dev/spi"); }
    // Processor input `input` of `core` takes FPGA source `source`.
    void route(int core, int input, int source)
    {
        m_routing[size_t(64 + core * 8 + input / 2 + (input % 2 ? 16 : 0))] = uint8_t(source);
        fpgaCommand(3, m_routing);
    }
    void fpgaCommand(uint8_t command, const std::vector<uint8_t> &data)
    {
        std::vector<uint8_t> frame = {command, uint8_t(data.size())};
        frame.insert(frame.end(), data.begin(), data.end());
        uint8_t crc = SimFpgaI2c::crc8(0, uint8_t(CycloneAddress << 1));
        for (uint8_t b : frame)
            crc = SimFpgaI2c::crc8(crc, b);
        frame.push_back(crc);
        auto *bus = SimBoard::instance()->deviceAs<SimI2cBus>("/dev/i2c-0");
        ASSERT_EQ(bus->slaveAs<SimFpgaI2c>(CycloneAddress)->write(frame.data(), frame.size()), 0);
    }
    void write(int core, int command, const std::vector<uint32_t> &words)
    {
        DspWriteRequest request{0, core, command, int(words.size()), words.data()};
        ASSERT_EQ(DeviceFile::ioctl(m_fd, SpiDspWriteRequest, &request), 0);
    }
    template <size_t N> void startTaskList(int core, const Row (&rows)[N], int wordsPerFrame)
    {
        std::vector<int> entries;
        for (const Row &row : rows)
            entries.insert(entries.end(), {0, core, row.command, row.offset, row.words, 0});
        TaskListRequest request{core, entries.data(), int(N), wordsPerFrame};
        ASSERT_EQ(DeviceFile::ioctl(m_fd, SpiStartTaskListRequest, &request), 0);
    }
    // The programme-meter parameter block with every channel at integration
    // pair 0 = (first, second) and the given slot words.
    std::vector<uint32_t> ppmParameters(double first, double second, uint32_t barGain = 0x100000)
    {
        std::vector<uint32_t> block(163, 0);
        block[8] = block[9] = 0x249249; // no high-pass
        block[18] = q23(second);
        block[19] = q23(first);
        for (int n = 0; n < 32; ++n) {
            block[size_t(34 + 4 * n)] = barGain;
            block[size_t(35 + 4 * n)] = 0x100000;
            block[size_t(36 + 4 * n)] = 0x7FFFFF;
        }
        return block;
    }
    // Fetches `frames` frames one by one; the newest stays in m_ppm, m_spl.
    void fetch(int frames, const std::function<void()> &perFrame = {})
    {
        for (int f = 0; f < frames; ++f) {
            m_now += 1000000 / 60 + 1;
            int *buffers[2] = {m_ppm.data(), m_spl.data()};
            TaskListDataRequest request{buffers, 0};
            ASSERT_EQ(DeviceFile::ioctl(m_fd, SPI_DSP_GET_TASKLIST_DATA, &request), 0);
            ASSERT_EQ(request.frames, 1);
            if (perFrame)
                perFrame();
        }
    }
    int32_t ppm(int command, int index) const
    {
        for (const Row &row : programmeMeterRows) {
            if (row.command == command)
                return m_ppm[size_t(row.offset + index)];
        }
        return -1;
    }
    int32_t spl(int offset) const { return m_spl[size_t(offset)]; }

    std::unique_ptr<TempBoard> m_board;
    int m_fd = -1;
    int64_t m_now = 0;
    std::vector<uint8_t> m_routing = std::vector<uint8_t>(208, 0xFF);
    std::vector<int> m_ppm = std::vector<int>(150 * PpmWords, 0);
    std::vector<int> m_spl = std::vector<int>(150 * SplWords, 0);
};

// Programme, sample and true-peak levels of generated inputs; a detector
// without attack time reads the peak, the level words are those the
// program decodes (true peak at half scale).
TEST_F(SimDspImageTest, PeakLevelsOfGeneratedSignals)
{
    struct Case
    {
        const char *knobs;
        double programme, sample, truePeak; // dBFS, NaN: not checked
    };
    const Case cases[] = {
        {"audio.signal=sine\naudio.level=-18\n", -18.0, -18.0, -18.0},
        {"audio.signal=sine\naudio.level=-6\naudio.frequency=997\n", NAN, NAN, -6.0},
        // Between the samples of a quarter of the sample rate the peaks lie
        // 3 dB above every sample.
        {"audio.signal=sine\naudio.level=-10\naudio.frequency=12000\n", NAN, NAN, -10.0},
        // The rate of the standard mainboard's receivers: twice the samples
        // a frame, true peak oversampled twice.
        {"audio.signal=sine\naudio.level=-18\nakm.samplerate=96000\n", -18.0, -18.0, -18.0},
        {"audio.signal=sine\naudio.level=-3\naudio.frequency=997\nakm.samplerate=44100\n", NAN, NAN, -3.0},
        {"audio.signal=silence\n", -INFINITY, -INFINITY, -INFINITY},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.knobs);
        open(c.knobs);
        route(0, 0, 3);
        write(0, 6, ppmParameters(0.0, 0.99988));
        startTaskList(0, programmeMeterRows, PpmWords);
        fetch(30);
        if (std::isinf(c.truePeak)) {
            EXPECT_EQ(ppm(5, 0), 0);
            EXPECT_EQ(ppm(6, 0), 0);
            EXPECT_EQ(ppm(19, 0), 0);
        } else {
            if (!std::isnan(c.programme)) {
                EXPECT_NEAR(wordDb(ppm(5, 0)), c.programme, 0.05);
            }
            if (!std::isnan(c.sample)) {
                EXPECT_NEAR(wordDb(ppm(6, 0)), c.sample, 0.05);
            }
            EXPECT_NEAR(wordDb(ppm(19, 0)) + 20.0 * std::log10(2.0), c.truePeak, 0.1);
            EXPECT_GE(wordDb(ppm(19, 0)) + 6.03, wordDb(ppm(6, 0)));
        }
        EXPECT_EQ(ppm(5, 1), 0) << "an input without a route is silent";
        DeviceFile::close(m_fd);
        m_fd = -1;
    }
}

// True peaks that lie between the samples, played from a wave file: sines
// at a quarter of the sample rate whose peaks fall 1.8 and 2 dB above every
// sample, at phases where only four times the samples come near them (twice
// the samples miss them by 0.3 dB). The image reads the true peak that
// libebur128 reads on the same samples. (At EBU Tech 3341's phase of 45
// degrees the two four-times interpolators differ by 0.3 dB themselves:
// BS.1770's 48-tap filter, which the image follows, puts its points between
// the quarter-sample points, libebur128's filter on them.)
TEST_F(SimDspImageTest, TruePeakBetweenTheSamplesAsTheReferenceReadsIt)
{
    const double phases[] = {52.5, 35.625}; // degrees at the first sample
    const int channels = int(std::size(phases));
    const int frames = 48000; // a whole number of periods: the loop is seamless
    const double amplitude = std::pow(10.0, -6.0 / 20.0);
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        for (double phase : phases) {
            const double angle = 2.0 * M_PI * 12000.0 * i / 48000.0 + phase * M_PI / 180.0;
            samples.push_back(int16_t(std::lround(32767.0 * amplitude * std::sin(angle))));
        }
    }
    TempFolder folder;
    const std::string wav = folder.dir() + "/peaks.wav";
    writeWaveFile16(wav, channels, samples);

    // The reference hears the samples the board plays.
    ebur128_state *reference = ebur128_init(unsigned(channels), 48000, EBUR128_MODE_TRUE_PEAK);
    std::vector<float> decoded(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        decoded[i] = float(samples[i]) / 32768.0f;
    ebur128_add_frames_float(reference, decoded.data(), size_t(frames));

    open("audio.signal=wav\naudio.wav=" + wav + "\n");
    for (int n = 0; n < channels; ++n)
        route(0, n, n);
    write(0, 6, ppmParameters(0.0, 0.99988));
    startTaskList(0, programmeMeterRows, PpmWords);
    fetch(30);
    for (int n = 0; n < channels; ++n) {
        SCOPED_TRACE(phases[n]);
        double peak = 0.0;
        ebur128_true_peak(reference, unsigned(n), &peak);
        const double truePeak = wordDb(ppm(19, n)) + 20.0 * std::log10(2.0);
        EXPECT_NEAR(truePeak, 20.0 * std::log10(peak), 0.1);
        EXPECT_GT(truePeak - wordDb(ppm(6, n)), 1.5) << "the samples miss the peak";
    }
    ebur128_destroy(&reference);
}

// The 10 ms programme meter at 48 kHz with the digital correction of its
// ballistics entry (+0.4 dB) in the slot: a steady sine reads its level,
// and the return follows the second coefficient once the tone stops.
TEST_F(SimDspImageTest, ProgrammePeakBallistics)
{
    open("audio.signal=sine\naudio.level=-18\naudio.signal.1=silence\n");
    route(0, 0, 0);
    write(0, 6, ppmParameters(0.98371905, 0.99988, q23(std::pow(10.0, 0.4 / 20.0) * 0.125)));
    startTaskList(0, programmeMeterRows, PpmWords);
    fetch(60);
    std::printf("10 ms meter on a -18 dBFS sine: %.3f dBFS\n", wordDb(ppm(5, 0)));
    EXPECT_NEAR(wordDb(ppm(5, 0)), -18.0, 0.1);
    route(0, 0, 1);
    const double before = wordDb(ppm(5, 0));
    fetch(6);
    // 0.99988 a sample; a frame reads its highest level, so after six
    // frames the level has fallen for five frames of the board's frame
    // period (831 samples at 57.74 Hz): 4.3 dB.
    const double samplesPerFrame = 48000.0 / SimFrameRate::hertz(SimBoard::instance()->config(), "spi.framerate");
    EXPECT_NEAR(before - wordDb(ppm(5, 0)), 5 * samplesPerFrame * -20.0 * std::log10(0.99988), 0.1);
}

// The 300 ms pair of the program's ballistics table at each rate class
// drives a volume indicator's movement (IEC 60268-17): a sine that starts
// reads 99 % of its steady reading 300 ms later and overshoots it by 1 to
// 1.5 %; the steady reading is delivered 4.8 dB below the peak up to
// 66 kHz, 7.6 dB above, as the program's table expects it. The
// 150 ms pair stays a peak detector, which charges without overshoot.
TEST_F(SimDspImageTest, TheSlowIntegrationMovesAsAVolumeIndicator)
{
    const struct
    {
        int rate;
        double first;
        bool volumeIndicator;
        double belowPeakDb;
    } cases[] = {
        {44100, 0.999847, true, 4.8}, {48000, 0.999847, true, 4.8}, {96000, 0.99995, true, 7.6},
        {192000, 0.99995, true, 7.6}, {48000, 0.9995, false, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, first " + std::to_string(c.first));
        open("audio.signal=sine\naudio.level=-18\nakm.samplerate=" + std::to_string(c.rate) + "\n");
        route(0, 0, 0);
        write(0, 6, ppmParameters(c.first, 0.99988));
        startTaskList(0, programmeMeterRows, PpmWords);
        const int64_t frameRate = SimFrameRate::millihertz(SimBoard::instance()->config(), "spi.framerate");
        std::vector<double> seconds, levels; // at the end of each frame
        fetch(int(2 * frameRate / 1000), [&] {
            seconds.push_back(double(int64_t(seconds.size() + 1) * c.rate * 1000 / frameRate) / c.rate);
            levels.push_back(std::pow(10.0, wordDb(ppm(5, 0)) / 20.0));
        });
        const double steady = levels.back();
        const double highest = *std::max_element(levels.begin(), levels.end());
        double before = 0.0; // the last frame ending at 270 ms or earlier
        double after = 0.0;  // the first frame ending at 330 ms or later
        for (size_t k = 0; k < levels.size(); ++k) {
            if (seconds[k] <= 0.27)
                before = levels[k] / steady;
            else if (seconds[k] >= 0.33 && after == 0.0)
                after = levels[k] / steady;
        }
        if (c.volumeIndicator) {
            EXPECT_NEAR(20.0 * std::log10(steady), -18.0 - c.belowPeakDb, 0.02);
            EXPECT_LT(before, 0.99);
            EXPECT_GE(after, 0.99);
            EXPECT_GE(highest / steady, 1.01);
            EXPECT_LE(highest / steady, 1.015);
        } else {
            EXPECT_GE(before, 0.99);
            EXPECT_LE(highest / steady, 1.001);
        }
        DeviceFile::close(m_fd);
        m_fd = -1;
    }
}

// The bar word is the position the scale table of the channel's scale
// index puts the level at, moved linearly in dB between breakpoints; the
// table's level words carry the 25 dB reference the program adds to them.
TEST_F(SimDspImageTest, BarPositionFromTheScaleTable)
{
    open("audio.signal=sine\naudio.level=-18\n");
    route(0, 0, 0);
    route(0, 9, 0);
    auto level = [](double db) { return q23(std::pow(10.0, (db + 25.0) / 20.0)); };
    // Scale 0: -40 dB at 0, -20 dB at 400 per mille, 0 dB at the top.
    write(0, 2, {0, 0x100000, 0, 0, 0, 0, 0, 0, level(-40), 0, level(-20), q23(0.4), level(0), 0x7FFFFF,
                 0x7FFFFF, 0x7FFFFF});
    // Scale 1: -60 dB at 0, 0 dB at the top.
    write(0, 3, {0, 0x100000, 0, 0, 0, 0, 0, 0, level(-60), 0, level(0), 0x7FFFFF, 0x7FFFFF, 0x7FFFFF});
    std::vector<uint32_t> parameters = ppmParameters(0.0, 0.99988);
    parameters[11] = 1 << 2; // channel 9: scale index 1 (channels 8 to 15 in word 11)
    write(0, 6, parameters);
    startTaskList(0, programmeMeterRows, PpmWords);
    fetch(10);
    EXPECT_NEAR(ppm(4, 0) / FullScale, 0.4 + 0.6 * 2.0 / 20.0, 0.002);
    EXPECT_NEAR(ppm(3, 0) / FullScale, 0.46, 0.002);
    EXPECT_NEAR(ppm(4, 9) / FullScale, 42.0 / 60.0, 0.002);
}

// Momentary and short-term loudness of a stereo group with the K-weighting
// the program sends, against libebur128 on the same audio: the momentary
// level of the group's sum channel and the short-term loudness the program
// makes from the block sums (channel weighting -3.01 dB).
TEST_F(SimDspImageTest, LoudnessAgainstTheReference)
{
    const char *knobs = "audio.signal=pink\naudio.level=-29\naudio.signal.1=sine\naudio.level.1=-32\n"
                        "audio.frequency.1=440\n";
    open(knobs);
    route(1, 0, 0);
    route(1, 1, 1);
    write(1, 8, kWeighting48k);
    const uint32_t half = 0x80000; // -3.01 dB as a power gain in Q20
    std::vector<uint32_t> sums(221, 0);
    sums[0] = 1;
    sums[1] = 0;
    sums[2] = 16;
    sums[3] = 2;
    sums[4] = sums[5] = half;
    write(1, 12, sums);
    std::vector<uint32_t> loudnessSums(41, 0);
    loudnessSums[0] = 17;
    loudnessSums[1] = 16;
    loudnessSums[2] = 17;
    loudnessSums[3] = 60;
    write(1, 19, loudnessSums);
    std::vector<uint32_t> windows(33, 0);
    for (int n = 0; n < 16; ++n) {
        windows[size_t(2 * n)] = 149;
        windows[size_t(2 * n + 1)] = 55924;
    }
    windows[32] = 1;
    write(1, 20, windows);
    startTaskList(1, loudnessRows, SplWords);

    // The reference hears the same audio.
    ebur128_state *reference = ebur128_init(2, 48000, EBUR128_MODE_M | EBUR128_MODE_S);
    BoardConfig config;
    config.parse(knobs);
    SimAudioSignal left(config, 0, 48000), right(config, 1, 48000);
    // Each frame takes the samples of one frame period at the board's rate.
    const int64_t rate = SimFrameRate::millihertz(SimBoard::instance()->config(), "spi.framerate");
    const size_t most = 2000; // samples a frame at most, at 48 kHz and any rate above 24 Hz
    std::vector<float> l(most), r(most), both(2 * most);
    int64_t rendered = 0;

    const int frames = 240;
    std::vector<int64_t> energies, counts;
    fetch(frames, [&] {
        const int samples = int(int64_t(counts.size() + 1) * 48000 * 1000 / rate - rendered);
        rendered += samples;
        left.render(l.data(), samples);
        right.render(r.data(), samples);
        for (int i = 0; i < samples; ++i) {
            both[size_t(2 * i)] = l[size_t(i)];
            both[size_t(2 * i + 1)] = r[size_t(i)];
        }
        ebur128_add_frames_float(reference, both.data(), size_t(samples));
        counts.push_back(spl(206));
        int64_t sum = 0;
        for (int e = 0; e < 2; ++e)
            sum += (int64_t(spl(206 + 2 * e + 1)) << 24) + spl(206 + 2 * e + 2);
        energies.push_back(sum);
    });
    double momentary = 0.0, shortTerm = 0.0;
    ebur128_loudness_momentary(reference, &momentary);
    ebur128_loudness_shortterm(reference, &shortTerm);
    ebur128_destroy(&reference);
    EXPECT_NEAR(wordDb(spl(174 + 16)), momentary, 0.1) << "momentary of the sum channel";
    EXPECT_NEAR(wordDb(spl(62 + 16)), momentary, 0.1) << "numeric of the sum channel";
    // Short term as the program makes it: 3 s of frames.
    const int window = int(std::lround(3.0 * double(rate) / 1000.0));
    int64_t count = 0, energy = 0;
    for (int f = frames - window; f < frames; ++f) {
        count += counts[size_t(f)];
        energy += energies[size_t(f)];
    }
    const double programShortTerm = 10.0 * std::log10(std::pow(10.0, -0.301) * double(energy / count)
                                                      / 549755813888.0);
    EXPECT_NEAR(programShortTerm, shortTerm, 0.1);
    EXPECT_NEAR(wordDb(spl(174 + 17)), shortTerm, 0.1) << "short-term channel of the loudness sum";
    EXPECT_NEAR(shortTerm, -23.0, 0.5) << "a programme near -23 LUFS";
}

// The loudness image flags overs per input at the thresholds of the over
// block: a run of samples at or above the sample threshold (the converter
// clips at full scale), and a true peak at or above the input's true-peak
// threshold (half scale; none where the word is 0).
TEST_F(SimDspImageTest, OversAtTheThresholdsOfTheOverBlock)
{
    const uint32_t fullScale16 = 0x7FFF00;   // 16 bits, at full scale
    const uint32_t minus1dB16 = 0x721400;    // 16 bits, -1 dB
    const uint32_t minus1dBTP = 3738176;     // -1 dBTP
    struct Case
    {
        const char *level;
        uint32_t threshold, samples, truePeakThreshold;
        int over, truePeakOver;
    };
    const Case cases[] = {
        {"3", fullScale16, 4, minus1dBTP, 1, 1},   // clipped: 12 samples a half wave
        {"3", fullScale16, 13, minus1dBTP, 0, 1},  // a shorter run than asked
        {"-0.5", fullScale16, 1, minus1dBTP, 0, 1}, // below full scale, above -1 dBTP
        {"-0.5", minus1dB16, 4, minus1dBTP, 1, 1},
        {"-3", fullScale16, 1, minus1dBTP, 0, 0},
        {"3", fullScale16, 4, 0, 1, 0},            // an input without a true-peak threshold
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("level ") + c.level + ", run " + std::to_string(c.samples));
        open(std::string("audio.signal=sine\naudio.frequency=1000\naudio.level=") + c.level
             + "\naudio.level.1=-18\n");
        route(1, 0, 0);
        route(1, 1, 1);
        std::vector<uint32_t> block(20, 0);
        block[0] = 3;
        block[1] = c.threshold;
        block[2] = c.samples;
        block[3] = 1;
        block[4] = block[5] = c.truePeakThreshold;
        write(1, 1, block);
        startTaskList(1, loudnessRows, SplWords);
        int overs = 0, truePeakOvers = 0;
        const int frames = 30;
        fetch(frames, [&] {
            overs += spl(94);
            truePeakOvers += spl(110);
            EXPECT_EQ(spl(94 + 1), 0) << "a -18 dBFS input is never over";
            EXPECT_EQ(spl(110 + 1), 0);
            EXPECT_EQ(spl(94 + 2), 0) << "nor is an input without a route";
        });
        EXPECT_EQ(overs, c.over * frames);
        EXPECT_EQ(truePeakOvers, c.truePeakOver * frames);
        DeviceFile::close(m_fd);
        m_fd = -1;
    }
}

// A processor input hears the source the FPGA routes to it, or the one its
// selection words name: a wave file's channel; nothing while the board is
// not locked.
TEST_F(SimDspImageTest, InputsFollowRoutingWaveFilesAndLock)
{
    TempFolder folder;
    const std::string wav = folder.dir() + "/tone.wav";
    {
        // 16-bit stereo at 48 kHz: silence left, a -12 dBFS 1 kHz sine right.
        const int frames = 48000;
        std::vector<int16_t> samples;
        for (int i = 0; i < frames; ++i) {
            samples.push_back(0);
            samples.push_back(int16_t(std::lround(32767.0 * std::pow(10.0, -12.0 / 20.0)
                                                  * std::sin(2.0 * M_PI * 1000.0 * i / 48000.0))));
        }
        writeWaveFile16(wav, 2, samples);
    }
    open("audio.signal=wav\naudio.wav=" + wav + "\naudio.signal.7=silence\n");
    route(0, 0, 4); // even source: left channel
    route(0, 1, 5); // odd source: right channel
    route(0, 2, 7);
    write(0, 6, ppmParameters(0.0, 0.99988));
    startTaskList(0, programmeMeterRows, PpmWords);
    fetch(5);
    EXPECT_EQ(ppm(5, 0), 0);
    EXPECT_NEAR(wordDb(ppm(5, 1)), -12.0, 0.05);
    EXPECT_EQ(ppm(5, 2), 0);
    // Where the processors select their inputs themselves (the selection
    // words of command 13), the FPGA routing no longer counts.
    std::vector<uint32_t> selection(16, 16);
    selection[0] = 5;
    write(0, 13, selection);
    fetch(5);
    EXPECT_NEAR(wordDb(ppm(5, 0)), -12.0, 0.05);
    EXPECT_EQ(ppm(6, 1), 0);
    // The standard mainboard's receivers give the lock (the SDI
    // mainboard's FPGA, fpga.lock).
    SimBoard::instance()->config().set("akm.lock", "0");
    fetch(1);
    EXPECT_EQ(ppm(6, 0), 0);
}

// Sources 192 to 199 play what the program sends through the sample ring:
// with two channels sent (control word bits 28 to 31), the even words are
// channel 0 and the odd ones channel 1.
TEST_F(SimDspImageTest, SampleRingSourcesCarryTheProgramsAudio)
{
    open("ssc.ringsize=8192\nssc.wordsperframe=2\n");
    const int ssc = DeviceFile::open("/dev/ssc", O_RDWR);
    ASSERT_GE(ssc, 0);
    SimBoard::instance()->deviceAs<SimSsc>("/dev/ssc")->clock().set([this] { return m_now; },
                                                                    [this](int64_t us) { m_now += us; });
    auto *ring = static_cast<uint32_t *>(
        DeviceFile::mmap(nullptr, 8192 * 8, PROT_READ | PROT_WRITE, MAP_SHARED, ssc, 0));
    ASSERT_NE(ring, MAP_FAILED);
    fpgaCommand(1, {0x20, 0, 0, 0}); // two channels to the sample memory
    ASSERT_EQ(DeviceFile::ioctl(ssc, SscStartRequest, nullptr), 0);
    route(0, 0, 192);
    route(0, 1, 193);
    write(0, 6, ppmParameters(0.0, 0.99988));
    startTaskList(0, programmeMeterRows, PpmWords);
    const double amplitude = std::pow(10.0, -20.0 / 20.0) * 8388607.0;
    int64_t sample = 0;
    fetch(20, [&] {
        // The next frame's words: a -20 dBFS 1 kHz sine and silence.
        SscPosition free{0, 0};
        ASSERT_EQ(DeviceFile::ioctl(ssc, SscTxFreeRequest, &free), 0);
        const int words = std::min(free.count, 1600) & ~15;
        for (int i = 0; i < words; i += 2, ++sample) {
            ring[(free.position + i) % 8192] = uint32_t(int32_t(amplitude * std::sin(2.0 * M_PI * sample / 48.0)));
            ring[(free.position + i + 1) % 8192] = 0;
        }
        ASSERT_EQ(DeviceFile::ioctl(ssc, SscCommitTxRequest, reinterpret_cast<void *>(uintptr_t(words))), 0);
    });
    EXPECT_NEAR(wordDb(ppm(5, 0)), -20.0, 0.05);
    EXPECT_EQ(ppm(5, 1), 0);
    DeviceFile::munmap(ring, 8192 * 8);
    DeviceFile::close(ssc);
}

// The moving-bits row holds the audio bits of each input as the converter
// delivers them: at word 16 + n the frame's last sample, at word n the bits
// that changed between its samples. A 16-bit source leaves the low eight
// bits still; a constant moves none.
TEST_F(SimDspImageTest, MovingBitsAreTheBitsOfTheSamples)
{
    TempFolder folder;
    const std::string wav = folder.dir() + "/bits.wav";
    {
        // 16 bits: two constants, negative full scale and a -18 dBFS sine.
        std::vector<int16_t> samples;
        for (int i = 0; i < 48000; ++i) {
            const double sine = 32767.0 * std::pow(10.0, -18.0 / 20.0) * std::sin(2.0 * M_PI * 1000.0 * i / 48000.0);
            samples.insert(samples.end(), {0x1234, -2, -32768, int16_t(std::lround(sine))});
        }
        writeWaveFile16(wav, 4, samples);
    }
    const std::string knobs = "audio.signal=wav\naudio.wav=" + wav
                              + "\naudio.signal.4=silence\naudio.signal.5=sine\naudio.level.5=-18\n"
                                "audio.signal.6=sine\naudio.level.6=3\n";
    const int32_t lastSample = -1; // the frame's last sample
    const struct
    {
        const char *signal;
        int32_t active, data;
    } cases[] = {
        {"constant", 0, 0x123400},
        {"negative constant", 0, 0xFFFE00},
        {"negative full scale", 0, 0x800000},
        {"16-bit sine", 0xFFFF00, lastSample},
        {"silence", 0, 0},
        {"-18 dBFS sine", 0xFFFFFF, lastSample},
        {"+3 dBFS sine, clipped at full scale", 0xFFFFFF, lastSample},
    };
    const int inputs = int(std::size(cases));
    open(knobs);
    for (int n = 0; n < inputs; ++n)
        route(0, n, n);
    startTaskList(0, programmeMeterRows, PpmWords);

    // The same audio, a frame period at a time, gives the last samples.
    BoardConfig config;
    config.parse(knobs);
    std::vector<std::unique_ptr<SimAudioSignal>> sources;
    for (int n = 0; n < inputs; ++n)
        sources.push_back(std::make_unique<SimAudioSignal>(config, n, 48000));
    const int64_t rate = SimFrameRate::millihertz(SimBoard::instance()->config(), "spi.framerate");
    std::vector<float> frame(2000);
    int64_t rendered = 0;
    int frames = 0;
    fetch(20, [&] {
        const int samples = int(++frames * 48000 * 1000 / rate - rendered);
        rendered += samples;
        for (int n = 0; n < inputs; ++n) {
            SCOPED_TRACE(cases[n].signal);
            sources[size_t(n)]->render(frame.data(), samples);
            const double last = std::clamp(std::round(frame[size_t(samples - 1)] * 8388608.0), -8388608.0, 8388607.0);
            const int32_t data = cases[n].data == lastSample ? int32_t(last) & 0xFFFFFF : cases[n].data;
            EXPECT_EQ(ppm(12, 16 + n), data) << "frame " << frames;
            if (frames > 1) {
                EXPECT_EQ(ppm(12, n), cases[n].active) << "frame " << frames;
            }
        }
    });
    EXPECT_EQ(ppm(12, inputs), 0) << "an input without a route";
    EXPECT_EQ(ppm(12, 16 + inputs), 0);
}

// Without knobs the inputs play the built-in programme: levels move.
TEST_F(SimDspImageTest, BuiltInProgrammeMoves)
{
    open("");
    route(0, 0, 0);
    write(0, 6, ppmParameters(0.0, 0.99988));
    startTaskList(0, programmeMeterRows, PpmWords);
    double lowest = 0.0, highest = -200.0;
    const auto start = std::chrono::steady_clock::now();
    fetch(240, [&] {
        const double db = wordDb(ppm(6, 0));
        lowest = std::min(lowest, db);
        highest = std::max(highest, db);
    });
    const double perFrame = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / 240;
    std::printf("one routed input: %.0f us a frame\n", perFrame);
    EXPECT_GT(highest, -30.0);
    EXPECT_GT(highest - lowest, 6.0);
}

} // namespace

// The stepped sine is a programme of known loudness: a stereo pair measures
// each step's level in LUFS, and its loudness range, by the reference
// meter, is the highest step less the lowest.
TEST(SimAudioSignalTest, StepsMakeAProgrammeOfKnownLoudnessRange)
{
    const struct
    {
        const char *knobs;
        double seconds;
        double integrated;
        double range;
    } cases[] = {
        // The default: EBU Tech 3342's first case, 20 s at -20 then at -30 dBFS.
        {"audio.signal=steps\n", 40.0, -22.6, 10.0},
        // A -23 LUFS programme ending on a -23 LUFS step.
        {"audio.signal=steps\naudio.steps=-21, -26.8,-23\naudio.steptime=10\n", 30.0, -23.0, 5.8},
    };
    for (const auto &c : cases) {
        BoardConfig config;
        config.parse(c.knobs);
        SimAudioSignal left(config, 0, 48000), right(config, 1, 48000);
        ASSERT_EQ(left.kind(), SimAudioSignal::Steps);
        ebur128_state *reference = ebur128_init(2, 48000, EBUR128_MODE_I | EBUR128_MODE_LRA);
        std::vector<float> l(4800), r(4800), both(9600);
        for (int block = 0; block < int(c.seconds * 10.0); ++block) {
            left.render(l.data(), 4800);
            right.render(r.data(), 4800);
            for (int i = 0; i < 4800; ++i) {
                both[size_t(2 * i)] = l[size_t(i)];
                both[size_t(2 * i + 1)] = r[size_t(i)];
            }
            ebur128_add_frames_float(reference, both.data(), 4800);
        }
        double integrated = 0.0, range = 0.0;
        ebur128_loudness_global(reference, &integrated);
        ebur128_loudness_range(reference, &range);
        ebur128_destroy(&reference);
        EXPECT_NEAR(integrated, c.integrated, 0.1) << c.knobs;
        EXPECT_NEAR(range, c.range, 0.2) << c.knobs;
    }
    // No level at all: silence.
    BoardConfig config;
    config.parse("audio.signal=steps\naudio.steps=\n");
    SimAudioSignal silent(config, 0, 48000);
    std::vector<float> out(100, 1.0f);
    silent.render(out.data(), 100);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
}

// The built-in programme reads near the -23 LUFS target on a stereo group
// of digital inputs, never pegs a loudness scale 9 LU above it, and its true
// peaks stay below -1 dBTP, so no over lamp lights. The standard mainboard's
// analogue inputs carry it 9 dB lower, so that a group at the default
// alignment (+15 dBu, which reads 9 dB above the converter) reads it alike.
TEST(SimAudioSignalTest, TheBuiltInProgrammeReadsNearTheTarget)
{
    const struct
    {
        const char *knobs;
        int left, right;
        double integrated;
    } cases[] = {
        {"", 0, 1, -23.0},
        {"", 4, 5, -23.0},
        {"", 6, 7, -32.0},
        {"gpio.92=0\ngpio.93=0\ngpio.94=0\n", 6, 7, -23.0}, // the SDI mainboard has no converters there
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.knobs) + " sources " + std::to_string(c.left));
        BoardConfig config;
        config.parse(c.knobs);
        SimAudioSignal left(config, c.left, 48000), right(config, c.right, 48000);
        ebur128_state *reference = ebur128_init(
            2, 48000, EBUR128_MODE_I | EBUR128_MODE_S | EBUR128_MODE_TRUE_PEAK | EBUR128_MODE_SAMPLE_PEAK);
        std::vector<float> l(4800), r(4800), both(9600);
        double highestShortTerm = -200.0;
        // Two loops of the programme, a tenth of a second at a time.
        for (int block = 0; block < 480; ++block) {
            left.render(l.data(), 4800);
            right.render(r.data(), 4800);
            for (int i = 0; i < 4800; ++i) {
                both[size_t(2 * i)] = l[size_t(i)];
                both[size_t(2 * i + 1)] = r[size_t(i)];
            }
            ebur128_add_frames_float(reference, both.data(), 4800);
            double shortTerm = 0.0;
            if (block >= 30 && ebur128_loudness_shortterm(reference, &shortTerm) == EBUR128_SUCCESS)
                highestShortTerm = std::max(highestShortTerm, shortTerm);
        }
        double integrated = 0.0, truePeak = 0.0, samplePeak = 0.0;
        ebur128_loudness_global(reference, &integrated);
        for (unsigned channel = 0; channel < 2; ++channel) {
            double peak = 0.0;
            ebur128_true_peak(reference, channel, &peak);
            truePeak = std::max(truePeak, peak);
            ebur128_sample_peak(reference, channel, &peak);
            samplePeak = std::max(samplePeak, peak);
        }
        ebur128_destroy(&reference);
        EXPECT_NEAR(integrated, c.integrated, 1.0);
        EXPECT_LT(highestShortTerm, c.integrated + 9.0);
        EXPECT_LT(20.0 * std::log10(truePeak), c.integrated + 23.0 - 1.0);
        EXPECT_LT(samplePeak, 1.0);
    }
}
