/*
 * Implements the deadline timer against a process-wide clock and a process-wide wait. Each is a
 * replaceable function held in a function-local static, so every timer and every pause uses
 * whatever was installed last.
 */
#include "hardware/deadlinetimer.h"

#include <chrono>
#include <thread>

namespace {

int64_t monotonicMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

DeadlineTimer::Clock &currentClock()
{
    static DeadlineTimer::Clock current = monotonicMicroseconds;
    return current;
}

void sleep(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

DeadlineTimer::Wait &currentWait()
{
    static DeadlineTimer::Wait current = sleep;
    return current;
}

} // namespace

void DeadlineTimer::setWait(Wait w)
{
    currentWait() = w ? std::move(w) : Wait(sleep);
}

void DeadlineTimer::wait(int milliseconds)
{
    currentWait()(milliseconds);
}

void DeadlineTimer::setClock(Clock c)
{
    currentClock() = c ? std::move(c) : Clock(monotonicMicroseconds);
}

int64_t DeadlineTimer::now()
{
    return currentClock()();
}

void DeadlineTimer::start(int milliseconds)
{
    m_running = true;
    // Widened to 64 bits before multiplying, so large intervals do not overflow int.
    m_deadline = now() + int64_t(milliseconds) * 1000;
}

bool DeadlineTimer::isRunning() const
{
    // Expiry is noticed only on query. m_running stays true after the deadline passes until stop()
    // or the next start().
    return m_running && now() < m_deadline;
}
