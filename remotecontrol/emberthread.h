#ifndef REMOTECONTROL_EMBERTHREAD_H
#define REMOTECONTROL_EMBERTHREAD_H

#include <QThread>

#include <atomic>

// Keeps the client's connection to the console: connects while enabled,
// sends a keep-alive with the subscription service about once a second,
// and decodes one element of the console's input per cycle. Runs for the
// life of the process; QThread::requestInterruption ends it within a wait
// slice or the current connection attempt.
class EmberThread : public QThread
{
public:
    // The cycles begun so far: once two more have begun, the client has
    // gone through a whole one, whatever the time that took.
    int cycles() const { return m_cycles; }

protected:
    void run() override;

private:
    std::atomic<int> m_cycles{0};
};

#endif
