#include "dsp/splcoefficients.h"

#include "dsp/dspwordconversion.h"
#include "dsp/firstorderlowpass.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// A sample-over threshold: the full-scale word of the over resolution, ANDed
// with a level mask and lowered by a number of that resolution's LSBs.
struct OverSensitivityRule
{
    int lsbs;
    int mask;
};

// By OverSensitivity item: full scale, full scale - 1 LSB, - 2 LSB, then
// -0.1, -0.5, -1, -2 and -3 dB.
const OverSensitivityRule overSensitivityRules[] = {
    {0, 0x7FFFFF}, {1, 0x7FFFFF}, {2, 0x7FFFFF}, {0, 0x7E88E7},
    {0, 0x78D6FB}, {0, 0x721481}, {0, 0x65AC8B}, {0, 0x5A9DF6},
};

const float rmsAveragingFrequencies[SplCoefficients::RmsAveragingFilters] = {
    0.35f, 0.2f, 0.095f, 0.07f, 0.045f, 0.0325f, 0.025f};

// By MomentaryIntegrationTime item: 125, 250 and 400 ms, (500 ms has no
// filter), 750 ms, 1, 1.5 and 2 s.
const int rmsTimeConstantCodes[] = {0, 1, 2, SplCoefficients::NoRmsAveraging, 3, 4, 5, 6};

// By MomentaryIntegrationTime item from the first sliding window on.
const int firstSlidingWindow = 8;
const int slidingWindowMs[] = {200, 300, 400, 500, 600, 700, 800, 900, 1000};
const int defaultWindowMs = 400;


template <class T, size_t N>
bool inTable(const T (&)[N], int index)
{
    return index >= 0 && index < int(N);
}

} // namespace

int SplCoefficients::sampleOverThreshold(int overResolution, int overSensitivity)
{
    const int shift = 24 - std::clamp(overResolution, 16, 24);
    const int resolutionFullScale = (dspWordFullScale << shift) & dspWordFullScale;
    const OverSensitivityRule &rule = inTable(overSensitivityRules, overSensitivity)
                                          ? overSensitivityRules[overSensitivity]
                                          : overSensitivityRules[0];
    return (resolutionFullScale & rule.mask) - (rule.lsbs << shift);
}

int SplCoefficients::truepeakOverThreshold(float levelDb)
{
    return truncateToWord(std::pow(10.0, levelDb / 20.0) * 4194303.0);
}

SplCoefficients::RmsAveragingBlock SplCoefficients::rmsAveraging(int sampleRate)
{
    const double rate = double(float(sampleRate) * (1.0f / 512.0f));
    RmsAveragingBlock block{};
    for (int i = 0; i < RmsAveragingFilters; ++i) {
        const float d =
            FirstOrderLowpass::bilinearFactor(double(rmsAveragingFrequencies[i]) * M_PI / rate);
        // The gain word leaves headroom: 0x7E0000 instead of full scale.
        block[2 * i] = FirstOrderLowpass::gainWord(d, 8257536.0);
        block[2 * i + 1] = FirstOrderLowpass::poleWord(d);
    }
    return block;
}

int SplCoefficients::rmsTimeConstantCode(int momentaryIntegrationTime)
{
    if (!inTable(rmsTimeConstantCodes, momentaryIntegrationTime))
        return NoRmsAveraging;
    return rmsTimeConstantCodes[momentaryIntegrationTime];
}

int SplCoefficients::momentaryWindowMs(int momentaryIntegrationTime)
{
    const int index = momentaryIntegrationTime - firstSlidingWindow;
    if (!inTable(slidingWindowMs, index))
        return defaultWindowMs;
    return slidingWindowMs[index];
}

SplCoefficients::MomentaryWindow SplCoefficients::momentaryWindow(int milliseconds,
                                                                  int sampleRate)
{
    const int blocks = milliseconds * (sampleRate / 128) / 1000;
    return {blocks - 1, blocks != 0 ? dspWordFullScale / blocks : dspWordFullScale};
}

void SplCoefficients::applyAnalogueCalibration(float calibrationTenths, int &p1, int &p2)
{
    const float k = float(std::pow(10.0, (calibrationTenths / -10.0f + 6.0f) / 20.0));
    p1 = truncateToWord(float(p1) * k);
    p2 = truncateToWord(float(p2) / k);
}

int SplCoefficients::adcCorrectionWord(float correction)
{
    const float db = correction / -10.0f;
    return truncateToWord(float(std::pow(10.0, db / 20.0)) * 4194304.0f);
}
