#ifndef PLATFORM_SIMBOARD_SIMSCALETABLE_H
#define PLATFORM_SIMBOARD_SIMSCALETABLE_H

#include <cstdint>
#include <vector>

// A meter scale as a processor image holds it: the table the program
// writes (8 header words, then pairs of level word and position word in
// rising order, closed by 0x7FFFFF, 0x7FFFFF), turned into the position word
// of a level. Between two breakpoints the position moves linearly in dB;
// below the first it is that breakpoint's at most, above the last the last.
// An image whose tables carry a reference in their level words loads them
// with it: a breakpoint then marks its level word less the reference.
class SimScaleTable
{
public:
    void load(const uint32_t *words, int count, double referenceDb = 0.0);
    bool isEmpty() const { return m_points.empty(); }
    // Position word (0 at the bottom, 0x7FFFFF at the top) of a linear level
    // (1.0 is full scale).
    int32_t position(double level) const;
    // The linear level the table puts at a position word, between its
    // breakpoints; 0 below the first breakpoint, which marks the lowest level
    // the table knows.
    double level(int32_t position) const;
    // Position words the bar may fall in one frame; 0: no limit.
    int32_t fallbackStep() const { return m_fallbackStep; }

private:
    struct Point
    {
        double db;
        double position;
    };
    std::vector<Point> m_points;
    int32_t m_fallbackStep = 0;
};

#endif
