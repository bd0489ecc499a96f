#ifndef UTILITY_PROCESS_H
#define UTILITY_PROCESS_H

#include <QByteArray>
#include <QList>

#include <sys/types.h>

class QIODevice;

using ProcessArguments = QList<QByteArray>;

// Appends one argument and returns the list, so that calls chain.
ProcessArguments &addArgument(ProcessArguments &arguments, const char *argument);

// A child program connected by three pipes, started by the constructor with
// an argument vector (never through a shell). External programs resolve
// through the platform, so on the simulated board the board's stand-ins run.
class Process
{
public:
    Process(const QByteArray &program, const ProcessArguments &arguments);
    ~Process();
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;

    // True when a child was started.
    bool isStarted() const { return m_pid > 0; }

    QByteArray readStdout();
    void copyStdout(QIODevice *out);
    void writeString(const QByteArray &bytes);
    void writeStream(QIODevice *in, qint64 count);
    void pipe(QIODevice *in, QIODevice *out, qint64 count);
    void pipe(QIODevice *in, QIODevice *out);
    void closeStdin();
    // Exit code 0..255, or -1 when no child was started or it was ended by a
    // signal. The status is kept, so later calls return it again.
    int wait();
    // Collects the child's standard output and error output until it ends,
    // for at most `timeoutMs` milliseconds. A child still running then is
    // killed and reaped, and the result is false; otherwise true, and wait()
    // gives the exit status.
    bool finish(int timeoutMs, QByteArray *out, QByteArray *err);

private:
    void start(const QByteArray &program, const ProcessArguments &arguments);
    // Reads the output (and drains standard error) until end of file;
    // `out` may be null to discard.
    void pump(QByteArray *collect, QIODevice *out);
    void copyAvailable(QIODevice *out);
    void pipeBlocks(QIODevice *in, QIODevice *out, qint64 count, bool counted);
    void drainStderr();
    bool collectUntil(qint64 deadlineMs, QByteArray *out, QByteArray *err);
    bool reapUntil(qint64 deadlineMs);
    static void closeFd(int &fd);

    pid_t m_pid = 0;
    int m_stdinPipe[2] = {-1, -1};
    int m_stdoutPipe[2] = {-1, -1};
    int m_stderrPipe[2] = {-1, -1};
    bool m_reaped = false;
    int m_status = -1;
};

#endif
