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
        if (vsyncFlag.exchange(1) == 1)
            ++lostFrames;
        signalVerticalBlank();
    }
}
