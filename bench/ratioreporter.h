#ifndef BENCH_RATIOREPORTER_H
#define BENCH_RATIOREPORTER_H

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// The console output, plus a table of each routine's speed as a fraction of
// its baseline's speed measured in the same run (1.0: as fast).
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Pair
    {
        const char *routine;
        const char *baseline;
    };

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // One line a pair measured in this run: the baseline's time divided by
    // the routine's time (above 1.0: the routine is the faster).
    void printRatios(const std::vector<Pair> &pairs) const
    {
        int routineWidth = 0;
        int baselineWidth = 0;
        for (const Pair &pair : pairs) {
            routineWidth = std::max(routineWidth, int(std::strlen(pair.routine)));
            baselineWidth = std::max(baselineWidth, int(std::strlen(pair.baseline)));
        }
        std::printf("\nspeed as a fraction of the baseline's speed\n");
        for (const Pair &pair : pairs) {
            const auto routine = m_times.find(pair.routine);
            const auto baseline = m_times.find(pair.baseline);
            if (routine == m_times.end() || baseline == m_times.end() || routine->second <= 0)
                continue;
            std::printf("%-*s %-*s %6.2f\n", routineWidth, pair.routine, baselineWidth, pair.baseline,
                        baseline->second / routine->second);
        }
    }

private:
    std::map<std::string, double> m_times;
};

#endif
