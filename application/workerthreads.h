#ifndef APPLICATION_WORKERTHREADS_H
#define APPLICATION_WORKERTHREADS_H

#include <QRecursiveMutex>

#include <cstdint>

class FramePacer;
struct TemperatureFilter;
class VsyncThread;

// The wake-up that the vertical-blank thread gives the others, and the mutex
// through which the per-frame work of the update threads excludes rebuilds
// of the measuring screen.

// Blocks until the next vertical blank after the call (a blank before the
// call is not remembered). Before the vertical-blank thread exists it waits
// for the display's blank itself. Returns at once after
// releaseVsyncWaiters(). The argument is not used.
void vsyncWait(VsyncThread *thread);
// vsyncWait for at most `milliseconds`; false when no blank came in time.
bool vsyncWaitFor(int milliseconds);
// How long the GUI thread waits for a blank before it goes on without one:
// a display whose blank stalls slows the frames down but never stops them.
constexpr int stalledBlankMs = 100;
// Called by the vertical-blank thread at every blank; it also starts the
// next frame through the frame pacer set here (none: null).
void signalVerticalBlank();
void setFramePacer(FramePacer *pacer);
// Blanks signalled since start.
uint64_t vsyncBlankCount();
// Shutdown: every present and future vsyncWait returns at once, so no thread
// can hang in it once the vertical-blank thread has stopped.
void releaseVsyncWaiters();
// Start-up and tests: waits block again.
void rearmVsyncWaiters();
// Threads blocked in vsyncWait right now, and waits begun since start.
int vsyncWaiters();
int64_t vsyncWaitsBegun();

// The recursive mutex that serialises the update threads' per-frame work
// with rebuilds of the measuring screen. It exists from its first use on,
// whichever thread that is, keeps its address and is never destroyed, so a
// thread may still hold it while the process exits.
QRecursiveMutex &hardwareMutex();
extern VsyncThread *vsyncThread;
// Filtered once per frame by the hardware-update thread; set by start-up.
extern TemperatureFilter *mainboardTemperatureFilter;

// Holds hardwareMutex for a scope.
class HardwareLocker
{
public:
    HardwareLocker();
    ~HardwareLocker();
    HardwareLocker(const HardwareLocker &) = delete;
    HardwareLocker &operator=(const HardwareLocker &) = delete;

private:
    QRecursiveMutex &m_mutex;
};

#endif
