/*
 * Runs the update program on the worker thread with the file name, base name and stick mount path
 * as its three arguments. It waits no longer than the time-out and publishes the exit status
 * atomically, so the page's timer can read it from the main thread.
 */
#include "menu/updatethread.h"

#include "hardware/systemutils.h"
#include "utility/process.h"

UpdateThread::UpdateThread(const QString &baseName, const QString &fileName, int timeoutMs)
    : m_baseName(baseName), m_fileName(fileName), m_timeoutMs(timeoutMs), m_exitStatus(-1)
{
}

void UpdateThread::run()
{
    const ProcessArguments arguments{m_fileName.toLocal8Bit(), m_baseName.toLocal8Bit(),
                                     getUsbStickPath().toLocal8Bit()};
    Process process("firmware-update", arguments);
    // The output is only drained, so that a talkative program cannot block.
    QByteArray output;
    QByteArray errors;
    const bool ended = process.finish(m_timeoutMs, &output, &errors);
    m_exitStatus.store(ended ? process.wait() : -1);
}
