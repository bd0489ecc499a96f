/*
 * Runs one frame of the hardware thread. It fetches the services anew each frame, skips any that
 * are not installed, and leaves the FPGA status alone in menu mode.
 */
#include "application/hardwareupdatethread.h"

#include "application/fpgaservices.h"
#include "application/hardwareservices.h"
#include "application/instruments.h"
#include "application/workerthreads.h"

void HardwareUpdateThread::frameStep()
{
    HardwareServices *hardware = HardwareServices::instance();
    if (hardware) {
        hardware->updateTemperatureFilter();
        hardware->updateBoards();
    }
    // A missing application object counts as not being in menu mode.
    const bool menuMode = instrumentsApp && instrumentsApp->isMenuMode();
    FpgaServices *fpga = FpgaServices::instance();
    if (!menuMode && fpga)
        fpga->updateStatus();
    if (hardware)
        hardware->pollTouchGestures();
}
