#ifndef MENU_ADCCALIBRATION_H
#define MENU_ADCCALIBRATION_H

#include <cstdint>

// The level measurement of the automatic ADC calibration: the mean square
// of two interleaved channels of 24-bit samples (even words the first
// channel, odd words the second) over a fixed number of words, as the level
// of a sine, so that a full-scale sine reads 0 dB. The words come in pieces,
// as the receive ring delivers them, so the measurement never waits.
class AdcCalibration
{
public:
    static const int WordCount = 96000;
    // A reference of +23 dBu reads this level when the converter is right.
    static constexpr double ReferenceLevel = -1.0;
    // A correction of this size or more is no calibration but a fault.
    static constexpr double MaxCorrection = 10.0;

    void reset();
    // Takes at most the words still missing; returns how many it took.
    int feed(const uint32_t *words, int count);
    bool isComplete() const { return m_count >= WordCount; }
    int missing() const { return WordCount - m_count; }
    // The channel's level in dB, rounded to three decimals.
    double level(int channel) const;
    // The correction that brings a level to the reference level, and
    // whether it is small enough to take.
    static double correctionFor(double level);
    static bool isAcceptable(double correction);

private:
    double m_sums[2] = {0.0, 0.0};
    int m_count = 0;
};

#endif
