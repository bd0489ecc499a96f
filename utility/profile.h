#ifndef UTILITY_PROFILE_H
#define UTILITY_PROFILE_H

#include <cstdint>

// The program's microsecond clock: time of day, seconds x 1,000,000 plus
// microseconds, as a 64-bit value.
int64_t getMicroseconds();

// Tests replace the clock to drive timers and frame-rate measurement
// deterministically; null restores the time of day.
using MicrosecondClock = int64_t (*)();
void setMicrosecondClock(MicrosecondClock clock);

// Microsecond stopwatch; base of the periodic Timer.
class Profile
{
public:
    Profile();
    virtual ~Profile();

    void start();
    // Microseconds since the start; when the clock was set back, restarts and
    // returns 0.
    int64_t getElapsed();

    int64_t m_start;
};

#endif
