#ifndef HARDWARE_DEADLINETIMER_H
#define HARDWARE_DEADLINETIMER_H

#include <cstdint>
#include <functional>

// A single-shot timer that is only a deadline: running from start() until
// its interval has passed or stop() is called; nothing happens at expiry.
class DeadlineTimer
{
public:
    using Clock = std::function<int64_t()>; // monotonic microseconds
    using Wait = std::function<void(int milliseconds)>;

    void start(int milliseconds);
    void stop() { m_running = false; }
    bool isRunning() const;

    // The clock of every deadline timer; tests install their own. An empty
    // clock restores the monotonic system clock.
    static void setClock(Clock clock);
    static int64_t now();
    // The pauses the drivers make for the chips (settling times, the
    // calibration buttons' touch); tests install their own. An empty wait
    // restores sleeping.
    static void setWait(Wait wait);
    static void wait(int milliseconds);

private:
    bool m_running = false;
    int64_t m_deadline = 0;
};

#endif
