#include "application/vsyncthread.h"

#include "application/coreservices.h"
#include "application/frameloop.h"
#include "application/workerthreads.h"

#include <cstdio>

VsyncThread::VsyncThread() : m_stopRequested(false)
{
    vsyncFlag = 0;
}

void VsyncThread::run()
{
    const CoreServices &services = coreServices();
    if (!services.waitForVSync) {
        std::printf("warning: VsyncThread::run: no display, no vertical blanks\n");
        return;
    }
    while (!m_stopRequested) {
        services.waitForVSync();
        if (vsyncFlag.exchange(1) == 1)
            ++lostFrames;
        signalVerticalBlank();
    }
}
