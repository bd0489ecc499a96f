#include "application/vsyncthread.h"

#include "application/displayservices.h"
#include "application/frameloop.h"
#include "application/workerthreads.h"

#include <cstdio>

VsyncThread::VsyncThread() : m_stopRequested(false)
{
    vsyncFlag = 0;
}

void VsyncThread::run()
{
    DisplayServices *display = DisplayServices::instance();
    if (!display) {
        std::printf("warning: VsyncThread::run: no display, no vertical blanks\n");
        return;
    }
    while (!m_stopRequested) {
        display->waitForVSync();
        // Shutdown waits for this thread only a few frames. Held longer in
        // the device's wait, it must use nothing once the wait returns: the
        // waiters' lock may be gone with the rest of the process by then.
        if (m_stopRequested)
            break;
        if (vsyncFlag.exchange(1) == 1)
            ++lostFrames;
        signalVerticalBlank();
    }
}
