#include "application/workerthreads.h"

#include "application/coreservices.h"
#include "application/vsyncthread.h"

#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <cstdint>

QRecursiveMutex *hardwareMutex = nullptr;
VsyncThread *vsyncThread = nullptr;
TemperatureFilter *mainboardTemperatureFilter = nullptr;

namespace {

// One mutex and a blank counter instead of a fresh mutex per wait: a blank
// that comes between the caller's decision to wait and the wait itself is
// then never lost, and shutdown can release every waiter for good.
QMutex vsyncMutex;
QWaitCondition vsyncCondition;
uint64_t blankCount = 0;
bool waitersReleased = false;
int waiting = 0;
int64_t waitsBegun = 0;

} // namespace

void vsyncWait(VsyncThread *)
{
    VsyncThread *thread = vsyncThread;
    if (!thread || !thread->isRunning()) {
        {
            QMutexLocker locker(&vsyncMutex);
            if (waitersReleased)
                return;
        }
        const CoreServices &services = coreServices();
        if (services.waitForVSync)
            services.waitForVSync();
        return;
    }
    QMutexLocker locker(&vsyncMutex);
    const uint64_t start = blankCount;
    ++waiting;
    ++waitsBegun;
    while (blankCount == start && !waitersReleased)
        vsyncCondition.wait(&vsyncMutex);
    --waiting;
}

void signalVerticalBlank()
{
    QMutexLocker locker(&vsyncMutex);
    ++blankCount;
    vsyncCondition.wakeAll();
}

void releaseVsyncWaiters()
{
    QMutexLocker locker(&vsyncMutex);
    waitersReleased = true;
    vsyncCondition.wakeAll();
}

void rearmVsyncWaiters()
{
    QMutexLocker locker(&vsyncMutex);
    waitersReleased = false;
}

int vsyncWaiters()
{
    QMutexLocker locker(&vsyncMutex);
    return waiting;
}

int64_t vsyncWaitsBegun()
{
    QMutexLocker locker(&vsyncMutex);
    return waitsBegun;
}

HardwareLocker::HardwareLocker() : m_mutex(hardwareMutex)
{
    if (m_mutex)
        m_mutex->lock();
}

HardwareLocker::~HardwareLocker()
{
    if (m_mutex)
        m_mutex->unlock();
}
