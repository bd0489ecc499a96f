#include "application/threadcontainer.h"

#include "application/audiotransferthread.h"
#include "application/framepacer.h"
#include "application/hardwareupdatethread.h"
#include "application/instrumentsupdatethread.h"
#include "application/vsyncthread.h"
#include "application/wacomthread.h"
#include "application/workerthreads.h"

namespace {

const unsigned long vsyncStopWaitMs = 500;

} // namespace

ThreadContainer::~ThreadContainer()
{
    stopAndDelete();
}

bool ThreadContainer::holdsThreads() const
{
    return emberThread || audioTransferThread || hardwareUpdateThread || instrumentsUpdateThread || wacomThread
        || framePacer || vsyncThread;
}

void ThreadContainer::stopAndDelete()
{
    // Stopped already, as shutdown's stop is when the destructor comes: the
    // blank waiters stay as they are (armed again since, the next start's).
    if (!holdsThreads())
        return;
    // The remote-control client leaves its waits within a slice.
    if (emberThread)
        emberThread->requestInterruption();
    if (vsyncThread)
        vsyncThread->m_stopRequested = true;
    if (audioTransferThread)
        audioTransferThread->m_stopRequested = true;
    if (hardwareUpdateThread)
        hardwareUpdateThread->m_stopRequested = true;
    if (instrumentsUpdateThread)
        instrumentsUpdateThread->m_stopRequested = true;
    // The vertical-blank thread may stop before the update threads wait for
    // its next blank: release them for good.
    releaseVsyncWaiters();
    if (hardwareUpdateThread)
        hardwareUpdateThread->wait();
    if (audioTransferThread)
        audioTransferThread->wait();
    if (instrumentsUpdateThread)
        instrumentsUpdateThread->wait();
    // The vertical-blank thread may sit in the display's wait for a blank
    // that does not come; it is never deleted, so shutdown does not wait for
    // it longer than a few frames.
    if (vsyncThread)
        vsyncThread->wait(vsyncStopWaitMs);
    // The tablet thread is constructed but never started.
    if (wacomThread && wacomThread->isRunning()) {
        wacomThread->requestInterruption();
        wacomThread->wait();
    }
    if (emberThread)
        emberThread->wait();
    delete framePacer;
    framePacer = nullptr;
    delete emberThread;
    emberThread = nullptr;
    delete wacomThread;
    wacomThread = nullptr;
    delete instrumentsUpdateThread;
    instrumentsUpdateThread = nullptr;
    delete hardwareUpdateThread;
    hardwareUpdateThread = nullptr;
    delete audioTransferThread;
    audioTransferThread = nullptr;
}
