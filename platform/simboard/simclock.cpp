/*
 * Default time base: now() reads the steady clock in microseconds and wait() sleeps the calling
 * thread. set() replaces both, so tests never block on real time.
 */
#include "platform/simboard/simclock.h"

#include <chrono>
#include <thread>

SimClock::SimClock()
    : m_now(&SimClock::monotonicMicroseconds)
    , m_wait([](int64_t us) { std::this_thread::sleep_for(std::chrono::microseconds(us)); })
{
}

void SimClock::set(Now now, Wait wait)
{
    m_now = std::move(now);
    m_wait = std::move(wait);
}

int64_t SimClock::monotonicMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
