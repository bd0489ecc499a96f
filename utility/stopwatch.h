#ifndef UTILITY_STOPWATCH_H
#define UTILITY_STOPWATCH_H

#include <cstdint>

struct ElapsedTime
{
    int64_t seconds;
    int64_t microseconds;
};

// A stopwatch that can be stopped and started again; it starts stopped with
// zero elapsed time.
class Stopwatch
{
public:
    Stopwatch();

    void reset();
    void start();
    void stop();
    ElapsedTime elapsed() const;
    bool isRunning() const { return m_running; }

private:
    int64_t m_start = 0;
    int64_t m_stop = 0;
    bool m_running = false;
};

#endif
