#include "utility/profile.h"

#include <atomic>

#include <sys/time.h>

namespace {

std::atomic<MicrosecondClock> microsecondClock{nullptr};

int64_t timeOfDay()
{
    timeval now;
    gettimeofday(&now, nullptr);
    return int64_t(now.tv_sec) * 1000000 + now.tv_usec;
}

} // namespace

int64_t getMicroseconds()
{
    const MicrosecondClock clock = microsecondClock.load(std::memory_order_relaxed);
    return clock ? clock() : timeOfDay();
}

void setMicrosecondClock(MicrosecondClock clock)
{
    microsecondClock.store(clock);
}

Profile::Profile() : m_start(getMicroseconds()) {}

Profile::~Profile() = default;

void Profile::start()
{
    m_start = getMicroseconds();
}

int64_t Profile::getElapsed()
{
    const int64_t now = getMicroseconds();
    if (now < m_start) {
        m_start = now;
        return 0;
    }
    return now - m_start;
}
