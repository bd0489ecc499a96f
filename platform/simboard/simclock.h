#ifndef PLATFORM_SIMBOARD_SIMCLOCK_H
#define PLATFORM_SIMBOARD_SIMCLOCK_H

#include <cstdint>
#include <functional>

// The time base of the simulated devices that run at a rate (signal-processor
// frames, the sample ring, touch timing): a monotonic clock in microseconds
// and a wait, both replaceable so that tests never sleep for real time.
class SimClock
{
public:
    using Now = std::function<int64_t()>;
    using Wait = std::function<void(int64_t microseconds)>;

    SimClock();
    int64_t now() const { return m_now(); }
    void wait(int64_t microseconds) const { m_wait(microseconds); }
    void set(Now now, Wait wait);

    static int64_t monotonicMicroseconds();

private:
    Now m_now;
    Wait m_wait;
};

#endif
