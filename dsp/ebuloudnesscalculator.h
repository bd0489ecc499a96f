#ifndef DSP_EBULOUDNESSCALCULATOR_H
#define DSP_EBULOUDNESSCALCULATOR_H

#include <cstdint>
#include <mutex>

class DspMeterScale;

// The gated integrated loudness (ITU-R BS.1770: absolute gate, then a
// relative gate below the mean of the blocks above it) from a histogram of
// momentary values in 0.05 dB bins, so that memory and time stay the same
// however long a measurement runs. The momentary words carry the
// converter's level; the gates act on the loudness the plant reads, the
// group's alignment added. The GUI thread enters values (update,
// inside the fetch) while the instruments-update thread runs the summation
// (updateSum, under the hardware mutex): the histogram and the results are
// guarded by a lock of their own, always taken alone.
class EbuLoudnessCalculator
{
public:
    static constexpr int BinCount = 2000;

    // `offset` is added to every result; `alignment` is the part of it that
    // turns the words' level into the loudness read (outside demo mode).
    EbuLoudnessCalculator(const DspMeterScale *scale, bool absoluteGateOn, float absoluteGate,
                          bool relativeGateOn, float relativeGate, float offset, float alignment,
                          int frameStep);

    void reset();
    // One momentary loudness word.
    void update(int word);
    void updateHistogram(int word);
    // One step of the running pass: 200 bins; every tenth step completes it.
    void updateSum();

    int positionWord() const;
    int levelWord() const;
    float result() const;
    int count(int bin) const;
    float level(int bin) const { return m_levels[bin]; }
    int minimumInterval() const { return m_minimumInterval; }
    // The bin of a momentary word: 0 for no level, 1999 above full scale.
    static int binOfWord(int word);

private:
    void completePass();
    float gateShift() const;

    const DspMeterScale *m_scale;
    bool m_absoluteGateOn;
    float m_absoluteGate;
    bool m_relativeGateOn;
    float m_relativeGate;
    float m_offset;
    float m_alignment;
    int m_frameStep;
    mutable std::mutex m_mutex;
    int32_t m_counts[BinCount];
    float m_levels[BinCount];
    float m_energies[BinCount];
    int m_positionWord = 0;
    int m_levelWord = 0;
    float m_result = -70.0f;
    int m_summationPosition = 0;
    float m_absoluteEnergy = 0.0f;
    int64_t m_absoluteCount = 0;
    float m_relativeEnergy = 0.0f;
    int64_t m_relativeCount = 0;
    float m_relativeThreshold = 0.0f;
    int64_t m_lastEntryTime = 0;
    int m_minimumInterval = 0;
};

#endif
