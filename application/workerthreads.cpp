#include "application/workerthreads.h"

#include "application/displayservices.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

VsyncThread *vsyncThread = nullptr;
TemperatureFilter *mainboardTemperatureFilter = nullptr;

namespace {

// One mutex and a blank counter instead of a fresh mutex per wait: a blank
// that comes between the caller's decision to wait and the wait itself is
// then never lost, and shutdown can release every waiter for good.
std::mutex vsyncMutex;
std::condition_variable vsyncCondition;
uint64_t blankCount = 0;
bool waitersReleased = false;
int waiting = 0;
int64_t waitsBegun = 0;
// The event loop of the GUI thread while it waits for a blank in
// vsyncWaitServingEvents; the blank wakes it.
QAbstractEventDispatcher *eventLoopWaiting = nullptr;
// GUI thread only: the frame loop has waited in its event loop, and the
// blank count at the start of the wait it is in now.
bool pacedByEventLoop = false;
bool inServingWait = false;
uint64_t servingWaitStart = 0;

} // namespace

void vsyncWait(VsyncThread *)
{
    if (!vsyncThread) {
        // No blank thread at all (before start-up made it): wait for the
        // display's blank directly.
        {
            std::lock_guard<std::mutex> locker(vsyncMutex);
            if (waitersReleased)
                return;
        }
        if (DisplayServices *display = DisplayServices::instance())
            display->waitForVSync();
        return;
    }
    std::unique_lock<std::mutex> locker(vsyncMutex);
    const uint64_t start = blankCount;
    ++waiting;
    ++waitsBegun;
    vsyncCondition.wait(locker, [start] { return blankCount != start || waitersReleased; });
    --waiting;
}

bool vsyncWaitFor(int milliseconds)
{
    if (!vsyncThread) {
        vsyncWait(nullptr);
        return true;
    }
    std::unique_lock<std::mutex> locker(vsyncMutex);
    const uint64_t start = blankCount;
    ++waiting;
    ++waitsBegun;
    const bool blank = vsyncCondition.wait_for(locker, std::chrono::milliseconds(milliseconds),
                                               [start] { return blankCount != start || waitersReleased; });
    --waiting;
    return blank;
}

bool vsyncWaitServingEvents(int milliseconds)
{
    QCoreApplication *application = QCoreApplication::instance();
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (!vsyncThread || !application || !dispatcher || QThread::currentThread() != application->thread())
        return vsyncWaitFor(milliseconds);
    uint64_t start = 0;
    {
        std::lock_guard<std::mutex> locker(vsyncMutex);
        if (waitersReleased)
            return false;
        start = blankCount;
        servingWaitStart = start;
        eventLoopWaiting = dispatcher;
        ++waiting;
        ++waitsBegun;
    }
    // A display whose blank stalls wakes the loop at the deadline. The frame
    // timer that called this is not fired again meanwhile: Qt never fires a
    // timer from inside its own slot, so the loop sleeps between events.
    const QDeadlineTimer deadline(milliseconds);
    QTimer stall;
    stall.setSingleShot(true);
    stall.start(milliseconds);
    pacedByEventLoop = true;
    inServingWait = true;
    bool blank = false;
    for (;;) {
        {
            std::lock_guard<std::mutex> locker(vsyncMutex);
            blank = blankCount != start;
            if (blank || waitersReleased || deadline.hasExpired()) {
                eventLoopWaiting = nullptr;
                --waiting;
                break;
            }
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    inServingWait = false;
    return blank;
}

bool frameLeavesTimeForWork()
{
    if (!pacedByEventLoop)
        return true;
    if (!inServingWait)
        return false;
    std::lock_guard<std::mutex> locker(vsyncMutex);
    return blankCount == servingWaitStart && !waitersReleased;
}

void signalVerticalBlank()
{
    std::lock_guard<std::mutex> locker(vsyncMutex);
    ++blankCount;
    vsyncCondition.notify_all();
    if (eventLoopWaiting)
        eventLoopWaiting->wakeUp();
}

void releaseVsyncWaiters()
{
    std::lock_guard<std::mutex> locker(vsyncMutex);
    waitersReleased = true;
    vsyncCondition.notify_all();
    if (eventLoopWaiting)
        eventLoopWaiting->wakeUp();
}

void rearmVsyncWaiters()
{
    std::lock_guard<std::mutex> locker(vsyncMutex);
    waitersReleased = false;
}

int vsyncWaiters()
{
    std::lock_guard<std::mutex> locker(vsyncMutex);
    return waiting;
}

int64_t vsyncWaitsBegun()
{
    std::lock_guard<std::mutex> locker(vsyncMutex);
    return waitsBegun;
}

QRecursiveMutex &hardwareMutex()
{
    static QRecursiveMutex *const mutex = new QRecursiveMutex;
    return *mutex;
}

HardwareLocker::HardwareLocker() : m_mutex(hardwareMutex())
{
    m_mutex.lock();
}

HardwareLocker::~HardwareLocker()
{
    m_mutex.unlock();
}
