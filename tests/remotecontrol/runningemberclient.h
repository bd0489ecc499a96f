#ifndef TESTS_REMOTECONTROL_RUNNINGEMBERCLIENT_H
#define TESTS_REMOTECONTROL_RUNNINGEMBERCLIENT_H

#include "remotecontrol/emberclient.h"
#include "remotecontrol/emberthread.h"
#include "remotecontrol/embertiming.h"

#include "support/eventually.h"

#include <memory>

// The console client's thread, started from a fresh client with the timing
// given; stop() ends the thread, closes the connection and leaves the
// client fresh on the device's timing, so that the next test starts clean.
class RunningEmberClient
{
public:
    void start(const EmberTiming &timing)
    {
        setEmberTiming(timing);
        emberInit();
        m_thread = std::make_unique<EmberThread>();
        m_thread->start();
    }
    // Until the thread has gone through `count` whole cycles more: what
    // the client would do in a cycle has been done, however slowly a
    // loaded machine runs it. False when it has not within the state wait.
    bool waitForCycles(int count)
    {
        const int begun = m_thread->cycles();
        return waitFor([&] { return m_thread->cycles() > begun + count; });
    }
    void stop()
    {
        if (m_thread) {
            m_thread->requestInterruption();
            m_thread->wait();
            m_thread.reset();
        }
        emberAsyncClose();
        emberInit();
        setEmberTiming(deviceEmberTiming);
    }

private:
    std::unique_ptr<EmberThread> m_thread;
};

#endif
