#ifndef APPLICATION_INSTRUMENTSUPDATETHREAD_H
#define APPLICATION_INSTRUMENTSUPDATETHREAD_H

#include <QThread>

#include <atomic>

// Once per vertical blank, under hardwareMutex and outside menu mode: the
// instruments' background computation.
class InstrumentsUpdateThread : public QThread
{
public:
    InstrumentsUpdateThread();

    std::atomic<bool> m_stopRequested;

protected:
    void run() override;
};

#endif
