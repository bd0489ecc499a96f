#ifndef APPLICATION_BLANKPACEDTHREAD_H
#define APPLICATION_BLANKPACEDTHREAD_H

#include <QThread>

#include <atomic>

// A worker thread that does one step of work after each vertical blank,
// under hardwareMutex, until it is asked to stop. A blank that comes while a
// step is still running is not queued: the thread skips it.
class BlankPacedThread : public QThread
{
public:
    BlankPacedThread();

    std::atomic<bool> m_stopRequested;

protected:
    void run() override;
    virtual void frameStep() = 0;
};

#endif
