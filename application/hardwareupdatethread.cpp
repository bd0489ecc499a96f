#include "application/hardwareupdatethread.h"

#include "application/coreservices.h"
#include "application/instruments.h"
#include "application/workerthreads.h"

void HardwareUpdateThread::frameStep()
{
    const CoreServices &services = coreServices();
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
