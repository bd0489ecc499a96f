#include "utility/microseconds.h"

#include <atomic>

#include <sys/time.h>

namespace {

std::atomic<int64_t (*)()> microsecondClock{nullptr};

int64_t timeOfDay()
{
    timeval now;
    gettimeofday(&now, nullptr);
    return int64_t(now.tv_sec) * 1000000 + now.tv_usec;
}

} // namespace

int64_t getMicroseconds()
{
    int64_t (*clock)() = microsecondClock.load(std::memory_order_relaxed);
    return clock ? clock() : timeOfDay();
}

void setMicrosecondClock(int64_t (*clock)())
{
    microsecondClock.store(clock);
}
