#ifndef APPLICATION_HARDWAREUPDATETHREAD_H
#define APPLICATION_HARDWAREUPDATETHREAD_H

#include <QThread>

#include <atomic>

// Once per vertical blank, under hardwareMutex: the temperature filter, the
// boards, the FPGA status (outside menu mode) and the touch controller.
class HardwareUpdateThread : public QThread
{
public:
    HardwareUpdateThread();

    std::atomic<bool> m_stopRequested;

protected:
    void run() override;
};

#endif
