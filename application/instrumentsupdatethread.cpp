#include "application/instrumentsupdatethread.h"

#include "application/coreservices.h"
#include "application/instruments.h"

void InstrumentsUpdateThread::frameStep()
{
    const CoreServices &services = coreServices();
    const bool menuMode = instrumentsApp && instrumentsApp->isMenuMode();
    if (!menuMode && services.updateInstrumentsInThread)
        services.updateInstrumentsInThread();
}
