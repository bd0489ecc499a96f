#ifndef PLATFORM_SIMBOARD_SIMVOLUMEINDICATOR_H
#define PLATFORM_SIMBOARD_SIMVOLUMEINDICATOR_H

// The movement of a volume indicator after IEC 60268-17: the full-wave
// rectified signal drives a second-order, slightly underdamped movement
// that reaches 99 % of a steady tone's reading 300 ms after the tone starts
// and overshoots it by 1.25 % (the standard asks for 1 to 1.5 %); it returns
// as it rises. It reads the rectified mean: a steady sine at 2/pi of its
// peak.
class SimVolumeIndicator
{
public:
    void setSampleRate(int sampleRate);
    // Takes one sample and returns the reading after it (never below 0: the
    // movement's undershoot rests on its stop).
    double push(double sample);
    void clear();

private:
    double m_b0 = 0.0;
    double m_a1 = 0.0;
    double m_a2 = 0.0;
    double m_y1 = 0.0;
    double m_y2 = 0.0;
};

#endif
