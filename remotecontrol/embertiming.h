#ifndef REMOTECONTROL_EMBERTIMING_H
#define REMOTECONTROL_EMBERTIMING_H

#include <cstdint>

// The waits of the remote-control client, in one record so that tests can
// run the client's state machine faster than the device does.
struct EmberTiming
{
    int startDelayMs;         // before the first cycle
    int cycleSleepMs;         // a disabled or unconnected cycle, and after an exception
    int connectDelayMs;       // before a connection attempt
    int connectTimeoutMs;     // waiting for the connection
    int afterConnectMs;       // after the attempt's result
    int afterAttemptMs;       // before the next cycle
    int readWaitMs;           // one wait of the reader for data
    int readTimeoutSleepMs;   // after a wait without data
    int64_t keepAliveIntervalUs;
};

// The device's waits.
extern const EmberTiming deviceEmberTiming;

const EmberTiming &emberTiming();
// Only while no client thread runs.
void setEmberTiming(const EmberTiming &timing);

// Sleeps the calling thread; returns false at once when the thread has been
// asked to end (QThread::requestInterruption), so that shutdown does not wait.
bool emberSleep(int ms);
bool emberInterrupted();

#endif
