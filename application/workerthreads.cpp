#include "application/workerthreads.h"

#include "application/displayservices.h"
#include "application/framepacer.h"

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
// Set and used under vsyncMutex, so that a blank never reaches a pacer
// being destroyed.
FramePacer *framePacer = nullptr;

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

void signalVerticalBlank()
{
    std::lock_guard<std::mutex> locker(vsyncMutex);
    ++blankCount;
    vsyncCondition.notify_all();
    if (framePacer)
        framePacer->blank();
}

uint64_t vsyncBlankCount()
{
    std::lock_guard<std::mutex> locker(vsyncMutex);
    return blankCount;
}

void setFramePacer(FramePacer *pacer)
{
    std::lock_guard<std::mutex> locker(vsyncMutex);
    framePacer = pacer;
}

void releaseVsyncWaiters()
{
    std::lock_guard<std::mutex> locker(vsyncMutex);
    waitersReleased = true;
    vsyncCondition.notify_all();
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
