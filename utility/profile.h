#ifndef UTILITY_PROFILE_H
#define UTILITY_PROFILE_H

#include <cstdint>

// Microsecond stopwatch: start and elapsed. Base of the periodic Timer.
class Profile
{
public:
    Profile();
    virtual ~Profile() = default;

    void start();
    // Microseconds since the start; a clock that reads earlier than the
    // start restarts the count at 0.
    int64_t getElapsed();

protected:
    int64_t m_start;
};

#endif
