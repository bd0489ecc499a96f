/*
 * The program's microsecond clock, read through a swappable function pointer so that tests can
 * supply their own.
 */
#include "utility/microseconds.h"

#include <atomic>
#include <ctime>

namespace {

int64_t monotonicMicroseconds()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

std::atomic<int64_t (*)()> currentClock{monotonicMicroseconds};

} // namespace

int64_t getMicroseconds()
{
    return currentClock.load(std::memory_order_relaxed)();
}

void setMicrosecondClock(int64_t (*clock)())
{
    // Null falls back to the system clock, so the pointer is never null when called.
    currentClock.store(clock ? clock : monotonicMicroseconds);
}
