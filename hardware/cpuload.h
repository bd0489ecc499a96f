#ifndef HARDWARE_CPULOAD_H
#define HARDWARE_CPULOAD_H

#include <cstdint>
#include <string>

// The CPU load text of the debug displays, from the first line of a
// /proc/stat file, recomputed at most every 3000 ms.
class CpuLoad
{
public:
    explicit CpuLoad(int64_t startMicroseconds);

    // The text at time `nowMicroseconds`: unchanged until more than 3000 ms
    // passed since the last computation; empty when the file cannot be read.
    const char *text(int64_t nowMicroseconds, const std::string &statFile);

private:
    enum Counter { User, Nice, System, Idle, IoWait, Irq, SoftIrq, CounterCount };

    int64_t m_start;
    char m_text[1024];
    long long m_last[CounterCount] = {};
    long long m_lastSum = 0;
};

// The load text of the running system (GUI thread only).
const char *getCpuLoadText();

#endif
