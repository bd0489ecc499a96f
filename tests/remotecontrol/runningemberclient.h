#ifndef TESTS_REMOTECONTROL_RUNNINGEMBERCLIENT_H
#define TESTS_REMOTECONTROL_RUNNINGEMBERCLIENT_H

#include "remotecontrol/emberclient.h"
#include "remotecontrol/emberthread.h"
#include "remotecontrol/embertiming.h"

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
