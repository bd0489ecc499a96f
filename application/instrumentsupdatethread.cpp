#include "application/instrumentsupdatethread.h"

#include "application/coreservices.h"
#include "application/instruments.h"
#include "application/workerthreads.h"

InstrumentsUpdateThread::InstrumentsUpdateThread() : m_stopRequested(false) {}

void InstrumentsUpdateThread::run()
{
    const CoreServices &services = coreServices();
    while (!m_stopRequested) {
        vsyncWait(vsyncThread);
        if (m_stopRequested)
            break;
        HardwareLocker locker;
        const bool menuMode = instrumentsApp && instrumentsApp->isMenuMode();
        if (!menuMode && services.updateInstrumentsInThread)
            services.updateInstrumentsInThread();
    }
}
