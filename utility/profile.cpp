/*
 * Microsecond stopwatch over getMicroseconds, started at construction and restarted by start().
 */
#include "utility/profile.h"

#include "utility/microseconds.h"

Profile::Profile()
    : m_start(getMicroseconds())
{
}

void Profile::start()
{
    m_start = getMicroseconds();
}

int64_t Profile::getElapsed()
{
    const int64_t now = getMicroseconds();
    if (now < m_start)
        m_start = now;
    return now - m_start;
}
