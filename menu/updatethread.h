#ifndef MENU_UPDATETHREAD_H
#define MENU_UPDATETHREAD_H

#include <QString>
#include <QThread>

#include <atomic>

// Runs the board's "firmware-update" program with the firmware's file name,
// base name and the stick's mount path, drains its output while it runs,
// and keeps its exit status. A program still running after the time-out is
// killed, which counts as a failure.
class UpdateThread : public QThread
{
public:
    UpdateThread(const QString &baseName, const QString &fileName, int timeoutMs);

    // The program's exit code 0..255, or -1 when it was ended by a signal,
    // killed at the time-out or could not be started; -1 until it ended.
    int exitStatus() const { return m_exitStatus.load(); }

    static const int defaultTimeoutMs = 15 * 60 * 1000;

protected:
    void run() override;

private:
    QString m_baseName;
    QString m_fileName;
    int m_timeoutMs;
    std::atomic<int> m_exitStatus;
};

#endif
