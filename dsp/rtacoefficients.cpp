/*
 * Turns the analyser's settings and the sample rate into processor words: a control word of flag
 * bits, a Q20 reference word, a 23-word averaging block with one low-pass per analysis stage plus
 * a decay, and a downmix block of equal input gains. Each stage's low-pass coefficients are split
 * into a high and a low 24-bit word by stageWords. Every function is stateless. An out-of-range
 * setting index leaves its bits clear, except ballistics, which falls back to fast.
 */
#include "dsp/rtacoefficients.h"

#include "dsp/dspwordconversion.h"

#include <bitset>
#include <cmath>
#include <iterator>

namespace {

struct BallisticsRule
{
    float cutOff; // Hz
    float decay;
};

// By RtaBallistics item: impulse, fast, slow, peak.
const BallisticsRule ballisticsRules[] = {
    {3.5f, 0.995f}, {0.7f, 0.96f}, {0.09f, 0.9935f}, {20.0f, 0.995f}};

// Weighting-filter bits by RtaWeightingFilter item: linear, A, C.
const int weightingBits[] = {0x0, 0x6, 0x2};

const int highRateBit = 0x1;
const int highpassBit = 0x8;
const int lowRangeBit = 0x100;
const int sixthOctaveBit = 0x1000;

// 16777215 x 8388607: the product splits into a high and a low 24-bit word.
const double splitScale = 140737463189505.0;
const double wordRange = 16777215.0;

// One stage's low-pass: b high, b low, a high, a low.
void stageWords(float rate, float cutOff, int *words)
{
    // d is the bilinear pre-warp factor cot(pi x cutOff / rate). For 3.5 Hz at 48000 Hz it is
    // about 4365.
    const float d = float(1.0 / std::tan(double(cutOff) * 3.141592653589793 / double(rate)));
    const double s = d + 1.0;
    // b = 0.5 / (d + 1) and a = -0.5 (1 - d) / (d + 1) are the halved first-order low-pass
    // coefficients. Scaled by splitScale, high x wordRange + low rebuilds them.
    const double b = double(float(1.0 / s) * 0.5f) * splitScale;
    const double a = double(-float((1.0 - d) / s) * 0.5f) * splitScale;
    int *out = words;
    for (double x : {b, a}) {
        // high takes the whole multiples of 16777215 and low the remainder. Each is masked to a
        // 24-bit word and stored high first.
        const int high = truncateToWord(x / wordRange);
        const int low = truncateToWord(x - high * wordRange);
        *out++ = high & dspWordMask;
        *out++ = low & dspWordMask;
    }
}

} // namespace

int RtaCoefficients::controlWord(const Settings &settings, int sampleRate)
{
    int word = 0;
    // Rates above 60000 Hz set bit 0. averageBlock halves the same rates.
    if (sampleRate > 60000)
        word |= highRateBit;
    // An unknown weighting index adds no bits, which is the same as linear.
    if (settings.weightingFilter >= 0 && settings.weightingFilter < int(std::size(weightingBits)))
        word |= weightingBits[settings.weightingFilter];
    if (settings.highpassFilter)
        word |= highpassBit;
    // Only range 0 (LF) sets 0x100, and only filter 1 (1/6 octave) sets 0x1000. Other values leave
    // both bits clear.
    if (settings.range == 0)
        word |= lowRangeBit;
    if (settings.filter == 1)
        word |= sixthOctaveBit;
    return word;
}

int RtaCoefficients::referenceWord(float referenceDb)
{
    // The dB value becomes a linear gain times 2^20, so 0 dB gives 0x100000. Anything above about
    // +18 dB is clamped to 0x7FFFFF.
    const int word = truncateToWord(float(std::pow(10.0, referenceDb / 20.0f)) * 1048576.0f);
    return word > 0x7FFFFF ? 0x7FFFFF : word;
}

RtaCoefficients::AverageBlock RtaCoefficients::averageBlock(int ballistics, int sampleRate)
{
    const BallisticsRule &rule = ballistics >= 0 && ballistics < int(std::size(ballisticsRules))
                                     ? ballisticsRules[ballistics]
                                     : ballisticsRules[Fast];
    return averageBlock(rule.cutOff, rule.decay, sampleRate);
}

RtaCoefficients::AverageBlock RtaCoefficients::averageBlock(float cutOff, float decay,
                                                            int sampleRate)
{
    float rate = float(sampleRate);
    // Rates above 60000 Hz are halved first, so 96000 Hz designs its five stages at 48000, 12000,
    // 3000, 750 and 187.5 Hz.
    if (rate > 60000.0f)
        rate = rate * 0.5f;
    const float stageFactors[] = {1.0f, 0.25f, 0.0625f, 0.015625f, 0.00390625f};
    AverageBlock block{};
    for (int stage = 0; stage < 5; ++stage)
        stageWords(rate * stageFactors[stage], cutOff, &block[4 * stage]);
    // Words 0..19 hold four words per stage. Word 20 is the decay in Q23: fast, 0.96, gives
    // 8053062.
    block[20] = truncateToWord(decay * 8388607.0f);
    block[21] = 1;
    block[22] = 1;
    return block;
}

RtaCoefficients::DownmixBlock RtaCoefficients::downmixBlock(unsigned bitmask, int referenceWord)
{
    const unsigned inputs = bitmask & 0xFFFFu;
    // Only bits 0..15 count. With n inputs each gain is 10^(-10 log10 n / 20) x 2^21 = 2097152 /
    // sqrt(n), so 4 inputs give 1048576 each. With no inputs every gain stays 0, but words 16 and
    // 17 are still set.
    const int n = int(std::bitset<DownmixInputs>(inputs).count());
    DownmixBlock block{};
    if (n > 0) {
        const float attenuation = float(-10.0 * std::log10(double(n)));
        const int gain = truncateToWord(float(std::pow(10.0, attenuation / 20.0)) * 2097152.0f);
        for (int i = 0; i < DownmixInputs; ++i)
            block[i] = (inputs >> i) & 1u ? gain : 0;
    }
    block[16] = 0x10000;
    block[17] = referenceWord;
    return block;
}
