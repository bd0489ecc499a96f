/*
 * Pins the analyser's coefficient builders and the first-order low-pass to fixed words. It covers
 * averaging blocks by ballistics and rate, control and reference words, the input downmix gains,
 * and the smoothing filters' gain and pole words. No board is opened, since each builder is called
 * directly with its arguments.
 */
#include "dsp/firstorderlowpass.h"
#include "dsp/rtacoefficients.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RtaCoefficients, FastBallisticsAt48kHz)
{
    const RtaCoefficients::AverageBlock block =
        RtaCoefficients::averageBlock(RtaCoefficients::Fast, 48000);
    // Words 0 to 3 and 16 to 19 of the block are compared here. Word 20 holds the decay word, and
    // words 21 and 22 hold 1.
    const int first[] = {0xC0, 0x271A7F, 0x3FFE7F, 0x400300};
    const int last[] = {0xBDF1, 0x48841D, 0x3E841D, 0x2F7C4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(block[i], first[i]) << i;
        EXPECT_EQ(block[16 + i], last[i]) << i;
    }
    EXPECT_EQ(block[20], 0x7AE146);
    EXPECT_EQ(block[21], 1);
    EXPECT_EQ(block[22], 1);
}

TEST(RtaCoefficients, DecayWordsAndHighRatesHalved)
{
    const int decayWords[] = {0x7F5C28, 0x7AE146, 0x7F2B01, 0x7F5C28};
    // Word 20 differs across ballistics values 0 to 3. Value 1 gives the same decay word as Fast
    // in the test above.
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ(RtaCoefficients::averageBlock(b, 48000)[20], decayWords[b]) << b;
    // Above 60 kHz the stages run at half the rate.
    EXPECT_EQ(RtaCoefficients::averageBlock(RtaCoefficients::Slow, 96000),
              RtaCoefficients::averageBlock(RtaCoefficients::Slow, 48000));
    // A ballistics value outside the list stays inside it.
    EXPECT_EQ(RtaCoefficients::averageBlock(7, 48000),
              RtaCoefficients::averageBlock(RtaCoefficients::Fast, 48000));
}

TEST(RtaCoefficients, ControlAndReferenceWords)
{
    RtaCoefficients::Settings settings;
    settings.weightingFilter = 1;
    settings.filter = 1;
    settings.range = 1;
    EXPECT_EQ(RtaCoefficients::controlWord(settings, 48000), 0x1006);
    // TablesWritten adds only bit 0x2000, so 0x1006 | 0x2000 = 0x3006, the form the analyser sends
    // after its tables.
    EXPECT_EQ(RtaCoefficients::controlWord(settings, 48000) | RtaCoefficients::TablesWritten,
              0x3006);
    settings = RtaCoefficients::Settings();
    settings.weightingFilter = 2;
    settings.highpassFilter = true;
    settings.range = 0;
    EXPECT_EQ(RtaCoefficients::controlWord(settings, 96000), 0x10B);
    settings.weightingFilter = 5;
    EXPECT_EQ(RtaCoefficients::controlWord(settings, 44100), 0x108);

    // 0 dB maps to 0x100000, unity. 21 dB would be about 11.2 × 2^20, which is beyond the largest
    // 24-bit word, so it saturates at 0x7FFFFF. Minus infinity and NaN both give 0.
    EXPECT_EQ(RtaCoefficients::referenceWord(0.0f), 0x100000);
    EXPECT_EQ(RtaCoefficients::referenceWord(21.0f), 0x7FFFFF);
    EXPECT_EQ(RtaCoefficients::referenceWord(-INFINITY), 0);
    EXPECT_EQ(RtaCoefficients::referenceWord(NAN), 0);
}

TEST(RtaCoefficients, DownmixGainsShareThePowerOfTheSelectedInputs)
{
    struct Case
    {
        unsigned mask;
        int gain;
    };
    // Each selected input gets 0x200000 divided by the square root of the input count: one input
    // gives 0x200000, two give 0x200000/√2 = 0x16A09E, and four give 0x100000. Word 16 is fixed,
    // and word 17 echoes the reference passed in.
    const Case cases[] = {{0x1, 0x200000}, {0x3, 0x16A09E}, {0xF0, 0x100000}};
    for (const Case &c : cases) {
        const RtaCoefficients::DownmixBlock block = RtaCoefficients::downmixBlock(c.mask, 0x100000);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(block[i], (c.mask >> i) & 1u ? c.gain : 0) << c.mask << " input " << i;
        EXPECT_EQ(block[16], 0x10000);
        EXPECT_EQ(block[17], 0x100000);
    }
    // No channel, or only bits beyond the 16 inputs: all gains 0.
    for (unsigned mask : {0u, 0x30000u}) {
        const RtaCoefficients::DownmixBlock block = RtaCoefficients::downmixBlock(mask, 7);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(block[i], 0) << i;
        EXPECT_EQ(block[17], 7);
    }
}

// The 0.5 Hz smoothing of the vectorscope and the multicorrelator, and the
// multicorrelator's 200 Hz low-pass, at the worked rates.
TEST(FirstOrderLowpass, WordsAtWorkedRates)
{
    // bilinearFactor takes π·f/fs: π/2 is the 0.5 Hz smoothing, and 628.3185… = 200π is the 200 Hz
    // low-pass. The integer and float pole words differ by one in the last bit while the gain
    // words agree. 274 and 0x800227 are also the words PpmDsp places in its correlator block at 48
    // kHz.
    const float dHalfHz = FirstOrderLowpass::bilinearFactor((M_PI / 2.0) / 48000.0);
    EXPECT_EQ(FirstOrderLowpass::gainWord(dHalfHz), 274);
    EXPECT_EQ(FirstOrderLowpass::poleWord(dHalfHz), 0x800227);
    EXPECT_EQ(FirstOrderLowpass::floatGainWord(dHalfHz), 274);
    EXPECT_EQ(FirstOrderLowpass::floatPoleWord(dHalfHz), 0x800226);

    struct Case
    {
        double fs;
        int alpha;
        int beta;
    };
    const Case cases[] = {
        {48000.0, 0x1A769, 0x834ED5}, {44100.0, 0x1CC56, 0x8398AE}, {96000.0, 0xD513, 0x81AA27}};
    for (const Case &c : cases) {
        const float d = FirstOrderLowpass::bilinearFactor(628.3185307179587 / c.fs);
        EXPECT_EQ(FirstOrderLowpass::floatGainWord(d), c.alpha) << c.fs;
        EXPECT_EQ(FirstOrderLowpass::floatPoleWord(d), c.beta) << c.fs;
    }
}

} // namespace
