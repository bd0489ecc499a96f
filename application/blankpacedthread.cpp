/*
 * Runs frameStep() under the hardware lock after each vertical blank until m_stopRequested is set.
 */
#include "application/blankpacedthread.h"

#include "application/workerthreads.h"

BlankPacedThread::BlankPacedThread() : m_stopRequested(false) {}

void BlankPacedThread::run()
{
    while (!m_stopRequested) {
        vsyncWait(vsyncThread);
        // A stop asked during the wait skips the step.
        if (m_stopRequested)
            break;
        HardwareLocker locker;
        frameStep();
    }
}
