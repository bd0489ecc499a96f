/*
 * Checks the pure helpers that turn meter settings into 24-bit processor words: over and true-peak
 * thresholds, RMS averaging filters, time-constant codes, momentary windows, calibration and ADC
 * correction words, and the weighting-filter tables chosen by filter and sample rate. Each helper
 * depends only on its arguments, so every case calls it directly. Where it can, a case rebuilds
 * the quantity the words encode (cut-off frequency, DC gain, BS.1770 coefficients) and compares
 * that, not just the bits.
 */
#include "dsp/splcoefficients.h"
#include "dsp/weightingfilters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(SplCoefficients, SampleOverThresholdFollowsResolutionAndSensitivity)
{
    struct Case
    {
        int resolution;
        int sensitivity;
        int threshold;
    };
    // At 16 bits, sensitivities 0 to 2 lower the threshold from 0x7FFF00 by one 16-bit step of
    // 0x100 each; at 24 bits they lower it by one from 0x7FFFFF; higher sensitivities drop it
    // further.
    const Case cases[] = {
        {16, 5, 0x721400}, {24, 1, 0x7FFFFE}, {24, 0, 0x7FFFFF}, {24, 2, 0x7FFFFD},
        {16, 0, 0x7FFF00}, {16, 1, 0x7FFE00}, {16, 2, 0x7FFD00}, {20, 3, 0x7E88E0},
        {24, 7, 0x5A9DF6}, {18, 6, 0x65AC80},
        // Outside the setting's ranges: limited to the nearest resolution,
        // an unknown sensitivity counts as full scale.
        {8, 0, 0x7FFF00}, {30, 0, 0x7FFFFF}, {24, 8, 0x7FFFFF}, {24, -1, 0x7FFFFF},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplCoefficients::sampleOverThreshold(c.resolution, c.sensitivity), c.threshold)
            << c.resolution << " bits, sensitivity " << c.sensitivity;
}

TEST(SplCoefficients, TruepeakOverThresholdIsTheLevelBelowHalfScale)
{
    // The word scales half scale, 0x400000: 10^(-1/20) × 4194304 is about 3738176. Minus infinity
    // and NaN both give 0 rather than an undefined conversion.
    EXPECT_EQ(SplCoefficients::truepeakOverThreshold(-1.0f), 3738176);
    EXPECT_EQ(SplCoefficients::truepeakOverThreshold(-4.0f), 2646426);
    EXPECT_EQ(SplCoefficients::truepeakOverThreshold(-std::numeric_limits<float>::infinity()), 0);
    EXPECT_EQ(SplCoefficients::truepeakOverThreshold(std::nanf("")), 0);
}

// Decodes a pair of averaging words back into the cut-off frequency they
// realise at the processor's rate.
double cutOffOf(int gainWord, double rate)
{
    // d comes from the gain word's share of the 0x7E0000 headroom. For the first word at 48 kHz,
    // 95731, d = 8257536 / 95731 - 1 ≈ 85.26, and atan(1/85.26) × 93.75 / π ≈ 0.350 Hz, the first
    // expected cut-off.
    const double d = 8257536.0 / gainWord - 1.0;
    return std::atan(1.0 / d) * rate / M_PI;
}

TEST(SplCoefficients, RmsAveragingFiltersHaveTheirCutOffsAtEveryRate)
{
    const double frequencies[] = {0.35, 0.2, 0.095, 0.07, 0.045, 0.0325, 0.025};
    for (int fs : {44100, 48000, 96000}) {
        const SplCoefficients::RmsAveragingBlock block = SplCoefficients::rmsAveraging(fs);
        // The filters' rate is the sample rate over 512: 93.75 Hz at 48 kHz.
        const double rate = fs / 512.0;
        for (int i = 0; i < SplCoefficients::RmsAveragingFilters; ++i) {
            // Each filter owns two words, the gain word at 2i and the pole word at 2i+1. The
            // cut-off must land within 0.1 % of its target at every rate.
            EXPECT_NEAR(cutOffOf(block[2 * i], rate), frequencies[i], frequencies[i] * 1e-3)
                << fs << " Hz, filter " << i;
            // The pole word is a = (1 - d) / (d + 1), just above -1, as a
            // 24-bit two's complement word: the filter's DC gain is 1 at the
            // gain word's headroom of 0x7E0000.
            const double a = (block[2 * i + 1] - 0x1000000) / 8388607.0;
            const double b = block[2 * i] / 8388607.0;
            EXPECT_NEAR(2.0 * b / (1.0 + a), 8257536.0 / 8388607.0, 1e-3)
                << fs << " Hz, filter " << i;
        }
    }
    // The exact word is pinned, so a change in rounding shows up even when the cut-off stays
    // within tolerance.
    EXPECT_EQ(SplCoefficients::rmsAveraging(48000)[0], 95731);
}

TEST(SplCoefficients, RmsTimeConstantCodesAndWindowLengthsStayInTheirTables)
{
    // Settings 0 to 2 keep their own codes and 4 to 7 map to codes 3 to 6. Setting 3, settings 8
    // to 16 and anything out of range all give 7.
    const int codes[] = {0, 1, 2, 7, 3, 4, 5, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    for (int time = 0; time < 17; ++time)
        EXPECT_EQ(SplCoefficients::rmsTimeConstantCode(time), codes[time]) << time;
    EXPECT_EQ(SplCoefficients::rmsTimeConstantCode(-1), 7);
    EXPECT_EQ(SplCoefficients::rmsTimeConstantCode(17), 7);

    // Settings 8 to 16 give windows of 200 to 1000 ms in 100 ms steps. Settings 0 to 7 and any
    // out-of-range setting fall back to 400 ms.
    const int windows[] = {400, 400, 400, 400, 400, 400, 400, 400, 200,
                           300, 400, 500, 600, 700, 800, 900, 1000};
    for (int time = 0; time < 17; ++time)
        EXPECT_EQ(SplCoefficients::momentaryWindowMs(time), windows[time]) << time;
    EXPECT_EQ(SplCoefficients::momentaryWindowMs(-1), 400);
    EXPECT_EQ(SplCoefficients::momentaryWindowMs(17), 400);
}

TEST(SplCoefficients, MomentaryWindowInBlocksOf128Samples)
{
    const SplCoefficients::MomentaryWindow w = SplCoefficients::momentaryWindow(400, 48000);
    // A block of 128 samples at 48 kHz lasts 128/48000 s, so 400 ms spans 150 blocks. The last
    // block index is 149 and the step is 0x7FFFFF / 150 = 55924.
    EXPECT_EQ(w.lastBlock, 149);
    EXPECT_EQ(w.step, 55924);
    const SplCoefficients::MomentaryWindow w44 = SplCoefficients::momentaryWindow(1000, 44100);
    EXPECT_EQ(w44.lastBlock, 343); // 1000 x 344 / 1000
    EXPECT_EQ(w44.step, 0x7FFFFF / 344);
    // No sample rate (no lock): no division by zero.
    const SplCoefficients::MomentaryWindow none = SplCoefficients::momentaryWindow(400, 0);
    // With no rate the window holds no blocks, and the step is full scale.
    EXPECT_EQ(none.lastBlock, -1);
    EXPECT_EQ(none.step, 0x7FFFFF);
}

TEST(SplCoefficients, AnalogueCalibrationScalesTheBallistics)
{
    int p1 = 0x100000, p2 = 0x7FFFFF;
    SplCoefficients::applyAnalogueCalibration(60.0f, p1, p2); // +6 dBu: factor 1
    EXPECT_EQ(p1, 0x100000);
    EXPECT_EQ(p2, 0x7FFFFF);
    p1 = 0x100000, p2 = 0x7FFFFF;
    SplCoefficients::applyAnalogueCalibration(-140.0f, p1, p2); // factor 10
    // The factor multiplies p1 and divides p2: 0x100000 × 10 = 0xA00000, and 8388607 / 10
    // truncates to 838860.
    EXPECT_EQ(p1, 0xA00000);
    EXPECT_EQ(p2, 838860);
    p1 = 0x100000, p2 = 0x7FFFFF;
    SplCoefficients::applyAnalogueCalibration(std::nanf(""), p1, p2);
    // A NaN level clears both words instead of scaling them.
    EXPECT_EQ(p1, 0);
    EXPECT_EQ(p2, 0);
}

TEST(SplCoefficients, AdcCorrectionWords)
{
    // Zero gives half scale, 0x400000. 60 and -60 move the word down and up by a factor of about
    // 1.995: 4194304 / 1.995 ≈ 2102131 and 4194304 × 1.995 ≈ 8368736. NaN gives 0.
    EXPECT_EQ(SplCoefficients::adcCorrectionWord(0.0f), 4194304);
    EXPECT_EQ(SplCoefficients::adcCorrectionWord(60.0f), 2102131);
    EXPECT_EQ(SplCoefficients::adcCorrectionWord(-60.0f), 8368736);
    EXPECT_EQ(SplCoefficients::adcCorrectionWord(std::nanf("")), 0);
}

TEST(WeightingFilters, StoredTablesBySampleRateClass)
{
    struct Case
    {
        int filter;
        int sampleRate;
        int words;
        int firstCoefficient; // word 3
    };
    // Rates from 46000 to 70000 share one A-weighting table. Rates below 46000 use another, and
    // rates above 70000 a third. The linear table is the same at 32 and 192 kHz.
    const Case cases[] = {
        {WeightingFilters::Linear, 32000, 9, 0x200000},
        {WeightingFilters::Linear, 192000, 9, 0x200000},
        {WeightingFilters::AWeighting, 44100, 14, 0x28684B},
        {WeightingFilters::AWeighting, 45999, 14, 0x28684B},
        {WeightingFilters::AWeighting, 46000, 14, 0x29A85C},
        {WeightingFilters::AWeighting, 48000, 14, 0x29A85C},
        {WeightingFilters::AWeighting, 70000, 14, 0x29A85C},
        {WeightingFilters::AWeighting, 70001, 14, 0x327A3F},
        {WeightingFilters::CWeighting, 44100, 9, 0x178A37},
        {WeightingFilters::CWeighting, 48000, 9, 0x164BE6},
        {WeightingFilters::CWeighting, 96000, 9, 0x0D823D},
        {WeightingFilters::Ccir, 44100, 19, 0x057555},
        {WeightingFilters::Ccir, 48000, 19, 0x04D97D},
        {WeightingFilters::Ccir, 96000, 19, 0x01AC0A},
    };
    for (const Case &c : cases) {
        const int *table = WeightingFilters::storedTable(c.filter, c.sampleRate);
        ASSERT_NE(table, nullptr) << c.filter << " at " << c.sampleRate;
        EXPECT_EQ(WeightingFilters::tableWords(table), c.words) << c.filter << " at " << c.sampleRate;
        // In every stored table checked, word 0 is five times word 1 plus three. The K-weighting
        // block has the same shape, with 13 and 2 leading its 14 words.
        EXPECT_EQ(table[1] * 5 + 3, table[0]) << c.filter;
        EXPECT_EQ(table[3], c.firstCoefficient) << c.filter << " at " << c.sampleRate;
    }
    EXPECT_EQ(WeightingFilters::storedTable(WeightingFilters::Ccir, 96000)[18], 0x400000);
    EXPECT_EQ(WeightingFilters::storedTable(WeightingFilters::AWeighting, 44100)[13], 0x3F8000);
    // K-weighting has no stored table and is built per rate by kWeighting. Filter numbers outside
    // the known ones also give null.
    for (int filter : {int(WeightingFilters::KWeighting), 5, -1})
        EXPECT_EQ(WeightingFilters::storedTable(filter, 48000), nullptr) << filter;
}

TEST(WeightingFilters, KWeightingAt48kHz)
{
    const WeightingFilters::KWeightingBlock expected = {
        13,         2,          0x3CCCCC,   int(0xFFC00016), 0x7FFFD5,   0x7F5CEF,
        int(0xFFC00016), int(0xFFC0A2A9), 0x311FBD, int(0xFFA9DDA1), 0x6C33C2, 0x26593B,
        int(0xFFD11F0A), 0x1F0000};
    // The whole 14-word block is compared, with negative coefficients written as sign-extended
    // 32-bit values.
    EXPECT_EQ(WeightingFilters::kWeighting(48000), expected);
}

// The high shelf (first stage) as BS.1770 gives it for 48 kHz, and the high
// pass's denominator.
TEST(WeightingFilters, KWeightingMatchesTheLoudnessStandardAt48kHz)
{
    const WeightingFilters::KWeightingBlock k = WeightingFilters::kWeighting(48000);
    const double unit = 8388607.0;
    // The shelf's b words are stored at a quarter of full scale and its a words at minus half.
    // Dividing back recovers the standard's coefficients to six decimals.
    EXPECT_NEAR(k[8] / (0.25 * unit), 1.53512486, 1e-6);
    EXPECT_NEAR(k[9] / (0.25 * unit), -2.69169619, 1e-6);
    EXPECT_NEAR(k[10] / (-0.5 * unit), -1.69065929, 1e-6);
    EXPECT_NEAR(k[11] / (0.25 * unit), 1.19839281, 1e-6);
    EXPECT_NEAR(k[12] / (-0.5 * unit), 0.73248077, 1e-6);
    EXPECT_NEAR(k[5] / (-0.5 * unit), -1.99004745, 1e-6);
    EXPECT_NEAR(k[7] / (-0.5 * unit), 0.99007225, 1e-6);
}

TEST(WeightingFilters, KWeightingKeepsItsSignBelow48kHz)
{
    // At 44.1 kHz the high pass's b1 stays inside the processor's range: no
    // sign change, b0 near 1 and b1 near -2 at half scale.
    const WeightingFilters::KWeightingBlock k = WeightingFilters::kWeighting(44100);
    // b0 must stay positive and b1 above -1.99999 at half scale, so neither wraps around in a
    // 24-bit word.
    EXPECT_GT(k[3], 0);
    EXPECT_NEAR(k[3] / (0.5 * 8388607.0), 1.0, 1e-3);
    EXPECT_GT(k[4] / (0.5 * 8388607.0), -1.99999);
    EXPECT_NEAR(k[4] / (0.5 * 8388607.0), -2.0, 1e-3);
    // Without a sample rate the words are defined (zero), not garbage.
    const WeightingFilters::KWeightingBlock none = WeightingFilters::kWeighting(0);
    // The header word and the last word keep their values even at rate 0.
    EXPECT_EQ(none[0], 13);
    EXPECT_EQ(none[13], 0x1F0000);
}

TEST(WeightingFilters, CommandsOfListPositions)
{
    // List positions 0 to 3 get commands 8 to 11. Positions 4 and 5, and -1, fall back to 8.
    const int commands[] = {8, 9, 10, 11, 8, 8};
    for (int position = 0; position < 6; ++position)
        EXPECT_EQ(WeightingFilters::command(position), commands[position]) << position;
    EXPECT_EQ(WeightingFilters::command(-1), 8);
}

} // namespace
