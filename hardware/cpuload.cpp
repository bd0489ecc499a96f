#include "hardware/cpuload.h"

#include "platform/systempath.h"
#include "utility/functiontrace.h"
#include "utility/profile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

const int64_t IntervalMs = 3000;

} // namespace

CpuLoad::CpuLoad(int64_t startMicroseconds)
    : m_start(startMicroseconds)
{
    m_text[0] = 0;
}

const char *CpuLoad::text(int64_t nowMicroseconds, const std::string &statFile)
{
    const int64_t t = (nowMicroseconds - m_start) / 1000;
    if (t <= IntervalMs)
        return m_text;
    m_start = nowMicroseconds;
    std::ifstream in(statFile);
    if (!in)
        return "";
    std::string line;
    std::getline(in, line);
    std::istringstream words(line);
    std::vector<std::string> fields;
    std::string field;
    while (words >> field)
        fields.push_back(field);
    long long now[CounterCount] = {};
    if (fields.size() > CounterCount) {
        for (int i = 0; i < CounterCount; ++i)
            now[i] = std::atoi(fields[i + 1].c_str());
    }
    const long long sum = now[User] + now[Nice] + now[System] + now[IoWait] + now[Irq] + now[SoftIrq];
    auto shown = [&](long long current, long long last) { return int((current - last) * 1000 / t); };
    std::snprintf(m_text, sizeof(m_text),
                  "CPU: sum: %i%%, user: %i%%, nice: %i%%, system: %i%%, idle: %i%%, iowait: %i%%, "
                  "irq: %i%%, softirq:%i%%",
                  shown(sum, m_lastSum), shown(now[User], m_last[User]), shown(now[Nice], m_last[Nice]),
                  shown(now[System], m_last[System]), shown(now[Idle], m_last[Idle]),
                  shown(now[IoWait], m_last[IoWait]), shown(now[Irq], m_last[Irq]),
                  shown(now[SoftIrq], m_last[SoftIrq]));
    for (int i = 0; i < CounterCount; ++i)
        m_last[i] = now[i];
    m_lastSum = sum;
    return m_text;
}

const char *getCpuLoadText()
{
    FunctionTrace trace("hardware/cpuload.cpp", "getCpuLoadText");
    static Profile sinceFirstCall;
    static CpuLoad load(0);
    return load.text(sinceFirstCall.getElapsed(), SystemPath::map("/proc/stat"));
}
