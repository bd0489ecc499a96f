#ifndef DSP_SPLCOEFFICIENTS_H
#define DSP_SPLCOEFFICIENTS_H

#include <array>

// The coefficient words of the loudness and SPL processor other than the
// weighting filters: over thresholds, the RMS averaging filters, the
// momentary sliding windows, the analogue calibration of the ballistics and
// the ADC corrections. Sample rates are the FPGA's, in Hz. Integration times
// are MomentaryIntegrationTime item numbers: 0 125 ms, 1 250 ms, 2 400 ms,
// 3 500 ms, 4 750 ms, 5 1 s, 6 1.5 s, 7 2 s, 8 to 16 the sliding windows of
// 200 to 1000 ms.
class SplCoefficients
{
public:
    enum { RmsAveragingFilters = 7, RmsAveragingWords = 2 * RmsAveragingFilters };
    // The time-constant code that selects no averaging filter.
    enum { NoRmsAveraging = 7 };

    using RmsAveragingBlock = std::array<int, RmsAveragingWords>;

    struct MomentaryWindow
    {
        int lastBlock; // the window length in 128-sample blocks, minus 1
        int step;      // 0x7FFFFF divided by the window length
    };

    // The sample-over threshold for an over resolution in bits (16 to 24)
    // and an OverSensitivity item number.
    static int sampleOverThreshold(int overResolution, int overSensitivity);
    // The true-peak over threshold for a level in dB below full scale.
    static int truepeakOverThreshold(float levelDb);

    // The seven RMS averaging low-passes (0.35 Hz down to 0.025 Hz at the
    // processor's rate of fs / 512), a pair of words each.
    static RmsAveragingBlock rmsAveraging(int sampleRate);
    // The averaging filter an integration time selects, or NoRmsAveraging.
    static int rmsTimeConstantCode(int momentaryIntegrationTime);

    // The sliding window of an integration time in milliseconds: the
    // sliding-window items their own length, every other value 400 ms.
    static int momentaryWindowMs(int momentaryIntegrationTime);
    static MomentaryWindow momentaryWindow(int milliseconds, int sampleRate);

    // The two ballistics words (p1, p2) of an analogue SPL input corrected
    // by the input's calibration in tenths of dBu.
    static void applyAnalogueCalibration(float calibrationTenths, int &p1, int &p2);

    // The processor word of an ADC correction value (in tenths of a dB).
    static int adcCorrectionWord(float correction);
};

#endif
