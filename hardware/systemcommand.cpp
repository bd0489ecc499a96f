#include "hardware/systemcommand.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex runnerMutex;
SystemCommandRunner currentRunner;

} // namespace

void setSystemCommandRunner(SystemCommandRunner runner)
{
    std::lock_guard<std::mutex> lock(runnerMutex);
    currentRunner = std::move(runner);
}

void runSystemCommand(const std::string &program)
{
    SystemCommandRunner runner;
    {
        std::lock_guard<std::mutex> lock(runnerMutex);
        runner = currentRunner;
    }
    if (!runner) {
        std::printf("warning: runSystemCommand: no runner for \"%s\"\n", program.c_str());
        return;
    }
    runner(program);
}
