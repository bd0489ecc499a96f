#ifndef HARDWARE_CPULOAD_H
#define HARDWARE_CPULOAD_H

#include <cstdint>
#include <string>

// The CPU load text of the debug displays, from the first line of a
// /proc/stat file, recomputed at most every 3000 ms. Every text is the load
// over the interval since the previous reading: the counters at
// construction are the first reading, so that the first text is not the
// load accumulated since boot.
class CpuLoad
{
public:
    CpuLoad(int64_t startMicroseconds, const std::string &statFile);

    // The text at time `nowMicroseconds`: unchanged until more than 3000 ms
    // passed since the last reading; empty from a reading that failed (the
    // file cannot be read) until an interval after it has been measured.
    const char *text(int64_t nowMicroseconds, const std::string &statFile);

private:
    enum Counter { User, Nice, System, Idle, IoWait, Irq, SoftIrq, CounterCount };

    bool read(const std::string &statFile, long long counters[CounterCount]);

    int64_t m_start;
    char m_text[1024];
    bool m_haveLast = false;
    long long m_last[CounterCount] = {};
};

// The load text of the running system (GUI thread only).
const char *getCpuLoadText();

#endif
