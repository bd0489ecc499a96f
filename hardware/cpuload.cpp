/*
 * Turns the first line of a stat file into a one-line load text. CpuLoad keeps the counters of its
 * previous reading. Once more than 3000 ms have passed, it reads again and formats the per-counter
 * differences, scaled by the elapsed time. The reading taken at construction is only a baseline,
 * and text() returns the cached string between readings. getCpuLoadText keeps one instance and one
 * clock alive for the process, both built on its first call.
 */
#include "hardware/cpuload.h"

#include "platform/systempath.h"
#include "utility/functiontrace.h"
#include "utility/profile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

const int64_t IntervalMs = 3000;

} // namespace

CpuLoad::CpuLoad(int64_t startMicroseconds, const std::string &statFile)
    : m_start(startMicroseconds)
{
    m_text[0] = 0;
    m_haveLast = read(statFile, m_last);
}

// Field 0 is the line's label, so the counters come from fields 1 to 7. A line with 7 or fewer
// fields yields all zeros, yet still counts as a successful read.
bool CpuLoad::read(const std::string &statFile, long long counters[CounterCount])
{
    std::ifstream in(statFile);
    if (!in)
        return false;
    std::string line;
    std::getline(in, line);
    std::istringstream words(line);
    std::vector<std::string> fields;
    std::string field;
    while (words >> field)
        fields.push_back(field);
    for (int i = 0; i < CounterCount; ++i)
        counters[i] = fields.size() > CounterCount ? std::atoi(fields[i + 1].c_str()) : 0;
    return true;
}

const char *CpuLoad::text(int64_t nowMicroseconds, const std::string &statFile)
{
    // Elapsed milliseconds since the last reading. A reading happens only when this exceeds 3000,
    // so t is never zero in the divisions below.
    const int64_t t = (nowMicroseconds - m_start) / 1000;
    if (t <= IntervalMs)
        return m_text;
    m_start = nowMicroseconds;
    long long now[CounterCount];
    // A failed read empties the text. The next good read only stores a baseline, because hadLast
    // is then false, so the text stays empty for one more interval.
    const bool hadLast = m_haveLast;
    m_haveLast = read(statFile, now);
    if (!m_haveLast) {
        m_text[0] = 0;
        return m_text;
    }
    if (hadLast) {
        auto sumOf = [](const long long c[]) { return c[User] + c[Nice] + c[System] + c[IoWait] + c[Irq] + c[SoftIrq]; };
        // Counter units per second: a rise of 150 over t = 3000 ms gives 150 * 1000 / 3000 = 50.
        auto shown = [t](long long current, long long last) { return int((current - last) * 1000 / t); };
        std::snprintf(m_text, sizeof(m_text),
                      "CPU: sum: %i%%, user: %i%%, nice: %i%%, system: %i%%, idle: %i%%, iowait: %i%%, "
                      "irq: %i%%, softirq:%i%%",
                      shown(sumOf(now), sumOf(m_last)), shown(now[User], m_last[User]),
                      shown(now[Nice], m_last[Nice]), shown(now[System], m_last[System]),
                      shown(now[Idle], m_last[Idle]), shown(now[IoWait], m_last[IoWait]),
                      shown(now[Irq], m_last[Irq]), shown(now[SoftIrq], m_last[SoftIrq]));
    }
    std::copy(now, now + CounterCount, m_last);
    return m_text;
}

const char *getCpuLoadText()
{
    FunctionTrace trace("hardware/cpuload.cpp", "getCpuLoadText");
    const std::string statFile = SystemPath::map("/proc/stat");
    static Profile sinceFirstCall;
    // The load starts at time 0 on the clock of sinceFirstCall, and both are created on the first
    // call, so the baseline reading is taken then.
    static CpuLoad load(0, statFile);
    return load.text(sinceFirstCall.getElapsed(), statFile);
}
