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
// its baseline's speed measured in the same run (1.0: as fast). With
// repetitions (--benchmark_repetitions, best with
// --benchmark_enable_random_interleaving on a shared machine) each side is
// the median of its repetitions.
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
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration)
                m_times[run.run_name.str()].push_back(run.GetAdjustedRealTime());
        }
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
            const double routine = median(pair.routine);
            const double baseline = median(pair.baseline);
            if (routine <= 0 || baseline <= 0)
                continue;
            std::printf("%-*s %-*s %6.2f\n", routineWidth, pair.routine, baselineWidth, pair.baseline,
                        baseline / routine);
        }
    }

private:
    // 0 when the benchmark did not run.
    double median(const std::string &name) const
    {
        const auto found = m_times.find(name);
        if (found == m_times.end() || found->second.empty())
            return 0;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }

    std::map<std::string, std::vector<double>> m_times;
};

#endif
