/*
 * One frame step of the instruments-update thread, handed to the installed InstrumentServices.
 */
#include "application/instrumentsupdatethread.h"

#include "application/instruments.h"
#include "application/instrumentservices.h"

void InstrumentsUpdateThread::frameStep()
{
    // Without an application object menuMode stays false, so the update still runs.
    const bool menuMode = instrumentsApp && instrumentsApp->isMenuMode();
    InstrumentServices *instruments = InstrumentServices::instance();
    if (!menuMode && instruments)
        instruments->updateInstrumentsInThread();
}
