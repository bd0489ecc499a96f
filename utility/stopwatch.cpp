/*
 * Pausable stopwatch: on restart the start moves forward by the stopped time, so that time is not
 * counted.
 */
#include "utility/stopwatch.h"

#include "utility/microseconds.h"

Stopwatch::Stopwatch()
{
    reset();
}

void Stopwatch::reset()
{
    m_start = m_stop = getMicroseconds();
}

void Stopwatch::start()
{
    if (m_running)
        return;
    // Started at 0, stopped at 5 s and restarted at 8 s, the start becomes 3 s, so the elapsed
    // time resumes from 5 s.
    m_start += getMicroseconds() - m_stop;
    m_running = true;
}

void Stopwatch::stop()
{
    if (!m_running)
        return;
    m_stop = getMicroseconds();
    m_running = false;
}

ElapsedTime Stopwatch::elapsed() const
{
    const int64_t d = (m_running ? getMicroseconds() : m_stop) - m_start;
    return {d / 1000000, d % 1000000};
}
