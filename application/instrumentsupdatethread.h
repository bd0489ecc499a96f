#ifndef APPLICATION_INSTRUMENTSUPDATETHREAD_H
#define APPLICATION_INSTRUMENTSUPDATETHREAD_H

#include "application/blankpacedthread.h"

// Once per vertical blank, under hardwareMutex and outside menu mode: the
// instruments' background computation.
class InstrumentsUpdateThread : public BlankPacedThread
{
protected:
    void frameStep() override;
};

#endif
