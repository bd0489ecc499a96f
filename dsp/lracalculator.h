#ifndef DSP_LRACALCULATOR_H
#define DSP_LRACALCULATOR_H

#include <cstdint>

// The loudness range (EBU Tech 3342: relative gate -20 LU, 10th and 95th
// percentiles) from a histogram of short-term values in 0.05 dB bins, from
// -70 to 0 LUFS as the plant reads them (the group's alignment added to the
// converter's level). A short-term value enters when it is half a window
// old, it and both ends of its window are above the -70 LUFS gate, so the
// first 179 updates after reset enter nothing. Updated and read on the GUI
// thread.
class LraCalculator
{
public:
    static constexpr int BinCount = 1400;
    static constexpr int RingSize = 180;

    // `alignment`: dB from the values' level to the loudness read (outside
    // demo mode).
    LraCalculator(float relativeGate, float alignment);

    void reset();
    // One short-term level of the converter in dB per frame (without the
    // loudness offset).
    void update(float value);

    float range() const { return m_range; }
    int resultWord() const { return m_resultWord; }
    int count(int bin) const { return m_counts[bin]; }
    int64_t entries() const { return m_entries; }

private:
    void enter(float value);
    void computeRange();

    float m_relativeGate;
    float m_alignment;
    int32_t m_counts[BinCount];
    float m_levels[BinCount];
    int m_levelHundredths[BinCount];
    float m_range = 0.0f;
    int m_resultWord = 0;
    float m_ring[RingSize];
    int m_writeIndex = 0;
    int m_readIndex = RingSize / 2;
    int64_t m_energy = 0;
    int64_t m_entries = 0;
};

#endif
