#include "remotecontrol/embertiming.h"

#include <QThread>

#include <algorithm>

const EmberTiming deviceEmberTiming = {
    1000, // startDelayMs
    1000, // cycleSleepMs
    500,  // connectDelayMs
    5000, // connectTimeoutMs
    100,  // afterConnectMs
    2000, // afterAttemptMs
    5000, // readWaitMs
    1000, // readTimeoutSleepMs
    1000000, // keepAliveIntervalUs
};

namespace {

EmberTiming currentTiming = deviceEmberTiming;
// Long sleeps are taken in slices so that a request to end is seen soon.
const int sleepSliceMs = 20;

} // namespace

const EmberTiming &emberTiming()
{
    return currentTiming;
}

void setEmberTiming(const EmberTiming &timing)
{
    currentTiming = timing;
}

bool emberInterrupted()
{
    return QThread::currentThread()->isInterruptionRequested();
}

bool emberSleep(int ms)
{
    while (ms > 0) {
        if (emberInterrupted())
            return false;
        const int slice = std::min(ms, sleepSliceMs);
        QThread::msleep(unsigned(slice));
        ms -= slice;
    }
    return !emberInterrupted();
}
