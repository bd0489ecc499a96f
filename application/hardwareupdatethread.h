#ifndef APPLICATION_HARDWAREUPDATETHREAD_H
#define APPLICATION_HARDWAREUPDATETHREAD_H

#include "application/blankpacedthread.h"

// Once per vertical blank, under hardwareMutex: the temperature filter, the
// boards, the FPGA status (outside menu mode) and the touch controller.
class HardwareUpdateThread : public BlankPacedThread
{
protected:
    void frameStep() override;
};

#endif
