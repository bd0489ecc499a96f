#ifndef INSTRUMENTVIEW_PEAKHOLDCALCULATOR_H
#define INSTRUMENTVIEW_PEAKHOLDCALCULATOR_H

// The peak-hold mark of one level bar: holds the highest recent level for
// the hold time of its PeakholdFallbackTime mode (counted in painted
// frames), then follows the level until the next maximum. The mark is
// given in pixels from the bar's full-scale end.
class PeakHoldCalculator
{
public:
    PeakHoldCalculator();

    // Held level 0, no hold running, the mark outside the bar.
    void reset();
    // Once per painted frame with the bar word (8388607 = full length) and
    // the numeric value of the same frame.
    void update(int level, int value);

    int m_mode;
    int m_markPosition;
    int m_heldValue;
    int m_heldLevel;
    int m_counter;
    int m_length;
    bool m_follow;

private:
    int markFor(int level) const;
};

#endif
