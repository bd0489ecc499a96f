/*
 * Drives the simulated DSP analyser images with generated audio and checks the words they publish.
 * The multicorrelator is checked through its correlation and LFE rows for a 5.1 group and a stereo
 * group. The spectrum image is checked for its third-octave centres, its weightings and the band
 * level of a 1 kHz sine, and the vectorscope for its packed point words. Each test fills
 * SimDspImage::Blocks with configuration words, calls configure at 48 kHz, feeds frames of 1/60 s
 * through process, and reads rows or sample memory.
 */
#include "platform/boardinterface/dspwords.h"
#include "platform/simboard/simmulticorrelatorimage.h"
#include "platform/simboard/simspectrumimage.h"
#include "platform/simboard/simvectorscopeimage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace DspWords;

const double pi = 3.14159265358979323846;
const int Rate = 48000;
// 48000 / 60 = 800 samples per frame.
const int FrameSamples = Rate / 60;

// Sixteen inputs of one frame; inputs without samples are silent.
class Frame
{
public:
    Frame() : m_samples(Inputs) {}
    // Sizing happens on first use, so only inputs the test writes carry samples.
    std::vector<float> &input(int n)
    {
        m_samples[size_t(n)].resize(FrameSamples);
        return m_samples[size_t(n)];
    }
    const float *const *pointers()
    {
        // Rebuilt on each call so that inputs first touched after an earlier call are passed; an
        // input never touched gets a null pointer.
        for (int n = 0; n < Inputs; ++n)
            m_pointers[n] = m_samples[size_t(n)].empty() ? nullptr : m_samples[size_t(n)].data();
        return m_pointers;
    }

private:
    std::vector<std::vector<float>> m_samples;
    const float *m_pointers[Inputs] = {};
};

double correlation(const SimDspImage &image, int row, int index)
{
    // The stored word is reinterpreted as unsigned and turned into a signed fraction, so 0 means
    // no correlation and full correlation lies near ±1.
    return SimDspImage::signedFraction(uint32_t((*image.row(row))[size_t(index)]));
}

// A 5.1 group from input 2 on: L, R, C, LFE, LS, RS; 0.5 Hz averaging and
// the 200 Hz low-pass as the multicorrelator class sends them at 48 kHz.
SimDspImage::Blocks surroundBlocks()
{
    SimDspImage::Blocks blocks;
    blocks[0] = {7985, 4, 2, 8191, 274, 0x800226, 0x1A769, 0x834ED5, 0, 0};
    // An all-zero second block keeps the second group's rows at zero, as the first test checks.
    blocks[1] = std::vector<uint32_t>(McBlockWords, 0);
    return blocks;
}

TEST(SimMulticorrelatorImageTest, CorrelationsOfIdenticalInvertedAndIndependentChannels)
{
    SimMulticorrelatorImage image;
    image.configure(surroundBlocks(), Rate);
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 0.1f);
    Frame frame;
    // 240 frames of 800 samples are four seconds of audio for the 0.5 Hz averaging.
    for (int f = 0; f < 240; ++f) {
        for (int i = 0; i < FrameSamples; ++i) {
            const float common = noise(random);
            frame.input(2)[size_t(i)] = common;       // L
            frame.input(3)[size_t(i)] = common;       // R: identical
            frame.input(4)[size_t(i)] = -common;      // C: inverted
            frame.input(5)[size_t(i)] = -common;      // LFE: inverted
            frame.input(6)[size_t(i)] = noise(random); // LS: independent
            frame.input(7)[size_t(i)] = noise(random); // RS: independent
        }
        image.process(frame.pointers(), FrameSamples);
    }
    EXPECT_GT(correlation(image, McCorrelation, 0), 0.99);  // L-R
    EXPECT_LT(correlation(image, McCorrelation, 4), -0.99); // L-C
    EXPECT_NEAR(correlation(image, McCorrelation, 3), 0.0, 0.15); // LS-RS
    EXPECT_NEAR(correlation(image, McCorrelation, 1), 0.0, 0.15); // L-LS
    EXPECT_EQ((*image.row(McCorrelation))[10], 0);
    // Against the LFE: L in anti-phase (flagged), C in phase.
    EXPECT_LT(correlation(image, McLfeCorrelation, 0), -0.99);
    // A flag word above 32 marks the anti-phase pair, while the in-phase C pair keeps 0.
    EXPECT_GT((*image.row(McLfeFlag))[0], 32);
    EXPECT_GT(correlation(image, McLfeCorrelation, 2), 0.99);
    EXPECT_EQ((*image.row(McLfeFlag))[2], 0);
    // The second group's rows stay empty.
    EXPECT_EQ((*image.row(McCorrelation + McSecondGroupRows))[0], 0);
}

TEST(SimMulticorrelatorImageTest, StereoGroupInSecondBlock)
{
    SimDspImage::Blocks blocks = surroundBlocks();
    blocks[1] = {8017, 1, 8, 8191, 274, 0x800226, 0x1A769, 0x834ED5, 0, 0};
    SimMulticorrelatorImage image;
    image.configure(blocks, Rate);
    Frame frame;
    // 120 frames are two seconds. The second group reads its pair from inputs 8 and 9 and writes
    // rows offset by McSecondGroupRows.
    for (int f = 0; f < 120; ++f) {
        for (int i = 0; i < FrameSamples; ++i) {
            const float s = float(0.3 * std::sin(2.0 * pi * 440.0 * (f * FrameSamples + i) / Rate));
            frame.input(8)[size_t(i)] = s;
            frame.input(9)[size_t(i)] = -s;
        }
        image.process(frame.pointers(), FrameSamples);
    }
    EXPECT_LT(correlation(image, McCorrelation + McSecondGroupRows, 0), -0.99);
    // Silent inputs of the first group correlate to 0.
    EXPECT_EQ((*image.row(McCorrelation))[0], 0);
}

TEST(SimSpectrumImageTest, CentreFrequenciesAndWeightings)
{
    // With false the centres are 1000 · 10^((band − 17) / 10): band 0 is 1000 · 10^−1.7 ≈ 19.95 Hz
    // and band 30 is 1000 · 10^1.3 ≈ 19952.6 Hz.
    EXPECT_NEAR(SimSpectrumImage::centreFrequency(17, false), 1000.0, 1e-9);
    EXPECT_NEAR(SimSpectrumImage::centreFrequency(0, false), 19.95, 0.01);
    EXPECT_NEAR(SimSpectrumImage::centreFrequency(30, false), 19952.6, 0.1);
    EXPECT_NEAR(SimSpectrumImage::centreFrequency(33, true), 944.1, 0.1);
    // IEC 61672 table values.
    struct Case
    {
        double frequency;
        bool a;
        double db;
    };
    // weighting returns a linear gain, which is turned into dB here; the false cases match the
    // standard's C-weighting values.
    const Case cases[] = {{1000.0, true, 0.0},  {100.0, true, -19.1}, {31.5, true, -39.5},
                          {10000.0, true, -2.5}, {100.0, false, -0.3}, {31.5, false, -3.0}};
    for (const Case &c : cases)
        EXPECT_NEAR(20.0 * std::log10(SimSpectrumImage::weighting(c.frequency, c.a)), c.db, 0.1)
            << c.frequency;
}

int32_t word(double value)
{
    // Scales by FullScale, rounds, and keeps the low 24 bits, so negative values become 24-bit
    // two's complement words.
    return int32_t(std::lround(value * FullScale)) & 0xFFFFFF;
}

// One 1/3-octave band bank where only band 17 (1 kHz) has a filter: a
// second-order band-pass at 1 kHz at stage 2 (3 kHz), unity at its centre.
SimDspImage::Blocks spectrumBlocks(int control)
{
    SimDspImage::Blocks blocks;
    std::vector<uint32_t> table(413, 0);
    table[RtaTableBands] = 31;
    table[RtaTableSections] = 1;
    for (int b = 0; b < 31; ++b) {
        const int first = RtaTableHeader + b * 6;
        table[size_t(first)] = 2;
        if (b != 17)
            continue;
        // With stage 2 at 3 kHz, w0 = 2π/3. alpha comes from that angle and a Q of 4.3, and a0
        // normalises the coefficients.
        const double w0 = 2.0 * pi * 1000.0 / 3000.0;
        const double alpha = std::sin(w0) / (2.0 * 4.3);
        const double a0 = 1.0 + alpha;
        // Only the words at first + 1, 3, 4 and 5 are set. The band-pass numerator has no middle
        // term, so the word at first + 2 stays zero.
        table[size_t(first + 1)] = uint32_t(word(alpha / a0 * 0.5));
        table[size_t(first + 3)] = uint32_t(word(-2.0 * std::cos(w0) / a0 * -0.5));
        table[size_t(first + 4)] = uint32_t(word(-alpha / a0 * 0.5));
        table[size_t(first + 5)] = uint32_t(word((1.0 - alpha) / a0 * -0.5));
    }
    blocks[RtaFilters] = table;
    std::vector<uint32_t> downmix(18, 0);
    downmix[0] = 0x200000;
    downmix[16] = 0x10000;
    downmix[17] = 0x100000;
    blocks[RtaDownmix] = downmix;
    // Fast ballistics at 48 kHz: the averaging low-pass of each stage.
    blocks[RtaAverage] = {0xC0,    0x271A7F, 0x3FFE7F, 0x400300, 0x300,    0x9C69FD, 0x3FFA00, 0x400C00,
                          0xBFF,   0xCA99E4, 0x3FE800, 0x403000, 0x2FF8,   0xA36CF6, 0x3FA00C, 0x40BFF4,
                          0xBDF1,  0x48841D, 0x3E841D, 0x2F7C4,  0x7AE146, 1,        1};
    blocks[RtaControl] = {uint32_t(control), 0};
    return blocks;
}

TEST(SimSpectrumImageTest, SineShowsInItsBandWithWeightingAndReference)
{
    struct Case
    {
        int control;
        uint32_t reference;
        double db;
    };
    // -20 dBFS at 1 kHz: A weighting is 0 dB there; a reference of +6 dB
    // raises the band by 6 dB.
    const Case cases[] = {{0, 0x100000, -20.0}, {RtaWeightingA, 0x100000, -20.0}, {0, 0x1FEC98, -14.0}};
    for (const Case &c : cases) {
        SimDspImage::Blocks blocks = spectrumBlocks(c.control);
        blocks[RtaDownmix][17] = c.reference;
        SimSpectrumImage image;
        image.configure(blocks, Rate);
        Frame frame;
        for (int f = 0; f < 180; ++f) {
            for (int i = 0; i < FrameSamples; ++i)
                frame.input(0)[size_t(i)]
                    = float(0.1 * std::sin(2.0 * pi * 1000.0 * (f * FrameSamples + i) / Rate));
            image.process(frame.pointers(), FrameSamples);
        }
        const std::vector<int32_t> &row = *image.row(RtaBands);
        // Without a scale the words are levels; band 17 sits at word 31 - 17.
        EXPECT_NEAR(20.0 * std::log10(row[14] / double(FullScale)), c.db, 0.5) << c.control;
        // Bands 13 and 15 have no filter in the table, so they stay at 0.
        EXPECT_EQ(row[13], 0);
        EXPECT_EQ(row[15], 0);
    }
}

TEST(SimVectorscopeImageTest, MonoDrawsAVerticalLineAndOneChannelADiagonal)
{
    SimDspImage::Blocks blocks;
    // Radius 84 pixels, one trace; downmix: inputs 2 and 3.
    blocks[VscControl] = {7, 0, 256, 274, 0x800227, 0x9F999, 0x9F99};
    std::vector<uint32_t> downmix(16, 0);
    downmix[4] = uint32_t(VscUnityWeight);
    downmix[7] = uint32_t(VscUnityWeight);
    blocks[VscDownmix] = downmix;
    SimVectorscopeImage image;
    image.configure(blocks, Rate);
    Frame frame;
    for (int i = 0; i < FrameSamples; ++i) {
        const float s = float(std::sin(2.0 * pi * 100.0 * i / Rate));
        frame.input(2)[size_t(i)] = s;
        frame.input(3)[size_t(i)] = s;
    }
    image.process(frame.pointers(), FrameSamples);
    const std::vector<uint32_t> &points = *image.sampleMemoryWords();
    ASSERT_EQ(points.size(), size_t(FrameSamples));
    int top = 0;
    for (uint32_t p : points) {
        // h comes from bits 1 to 11 and v from bits 13 to 23, both sign-extended; bit 0 is 0 here,
        // with one trace.
        const int h = int32_t(p << 20) >> 21;
        const int v = int32_t(p << 8) >> 21;
        EXPECT_EQ(h, 0);
        EXPECT_EQ(p & 1, 0u);
        // Upward is negative v, so the minimum is the top of the line, and 0.95 × 84 ≈ 79.8 rounds
        // to the expected −80.
        top = std::min(top, v);
    }
    EXPECT_NEAR(top, -80, 1); // 0.95 of the radius
    // Left alone: the upper-left diagonal.
    std::fill(frame.input(3).begin(), frame.input(3).end(), 0.0f);
    image.process(frame.pointers(), FrameSamples);
    for (uint32_t p : *image.sampleMemoryWords())
        EXPECT_EQ(int32_t(p << 20) >> 21, int32_t(p << 8) >> 21);
}

TEST(SimVectorscopeImageTest, TwoTracesAlternate)
{
    SimDspImage::Blocks blocks;
    // Four-channel mode: no downmix, inputs 0/1 and 4/5.
    blocks[VscControl] = {15, 0, 256, 274, 0x800227, 0x95A00, 0x9F99};
    SimVectorscopeImage image;
    image.configure(blocks, Rate);
    Frame frame;
    std::fill_n(frame.input(0).begin(), FrameSamples, 0.5f);
    std::fill_n(frame.input(5).begin(), FrameSamples, 0.5f);
    image.process(frame.pointers(), FrameSamples);
    const std::vector<uint32_t> &points = *image.sampleMemoryWords();
    // Two traces give two point words per sample, alternating trace 0 and trace 1.
    ASSERT_EQ(points.size(), size_t(2 * FrameSamples));
    // Input 0 alone puts trace 0 up and to the left, and input 5 alone puts trace 1 up and to the
    // right, both 19 pixels along each axis.
    EXPECT_EQ(points[0], SimVectorscopeImage::pointWord(0, -19, -19));
    EXPECT_EQ(points[1], SimVectorscopeImage::pointWord(1, 19, -19));
}

} // namespace
