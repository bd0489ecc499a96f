#ifndef APPLICATION_VSYNCTHREAD_H
#define APPLICATION_VSYNCTHREAD_H

#include <QThread>

#include <atomic>

// Turns the display's vertical blank into a wake-up for the other threads
// and counts the blanks at which no new frame had started.
class VsyncThread : public QThread
{
public:
    VsyncThread();

    std::atomic<bool> m_stopRequested;

protected:
    void run() override;
};

#endif
