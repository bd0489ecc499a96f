#ifndef DSP_OUTPUTDATAPEAKHOLD_H
#define DSP_OUTPUTDATAPEAKHOLD_H

// The peak hold inside every output-data object: the highest recent level
// word, held for the PeakholdFallbackTime of its mode, counted in painted
// frames.
class OutputDataPeakHold
{
public:
    void reset();
    void setFallbackTime(int mode);
    // Once per painted frame with the output's level word.
    void update(int word);

    int heldValue() const { return m_heldValue; }
    int counter() const { return m_counter; }
    int mode() const { return m_mode; }

    // Hold time of a PeakholdFallbackTime value in whole seconds.
    static int convertToSeconds(int mode);
    // The hold in painted frames at the display's frame rate.
    static int calculatePeakholdCounter(int mode);

private:
    int m_heldValue = 0;
    int m_counter = 0;
    int m_mode = 0;
};

#endif
