#include "application/hardwareupdatethread.h"

#include "application/coreservices.h"
#include "application/instruments.h"
#include "application/workerthreads.h"

HardwareUpdateThread::HardwareUpdateThread() : m_stopRequested(false)
{
    if (!hardwareMutex)
        hardwareMutex = new QRecursiveMutex;
}

void HardwareUpdateThread::run()
{
    const CoreServices &services = coreServices();
    while (!m_stopRequested) {
        vsyncWait(vsyncThread);
        if (m_stopRequested)
            break;
        HardwareLocker locker;
        if (services.updateTemperatureFilter)
            services.updateTemperatureFilter();
        if (services.updateBoards)
            services.updateBoards();
        const bool menuMode = instrumentsApp && instrumentsApp->isMenuMode();
        if (!menuMode && services.updateFpgaStatus)
            services.updateFpgaStatus();
        if (services.pollTouchGestures)
            services.pollTouchGestures();
    }
}
