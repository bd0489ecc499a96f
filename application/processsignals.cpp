#include "application/processsignals.h"

#include "hardware/watchdog.h"
#include "utility/functiontrace.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QtGlobal>

#include <atomic>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct SignalHandler
{
    int signalNumber;
    void (*handler)(int);
    const char *failure;
};

// In the order they are installed.
const SignalHandler signalHandlers[] = {
    {SIGSEGV, segmentationFaultHandler, "can't register segmentation fault signal handler"},
    {SIGFPE, floatingPointExceptionHandler, "can't register SIGFPE signal handler"},
    {SIGABRT, ProcessSignals::abortSignalHandler, "can't register SIGABRT signal handler"},
    {SIGTERM, ProcessSignals::exitSignalHandler, "can't register SIGTERM signal handler"},
    {SIGQUIT, ProcessSignals::exitSignalHandler, "can't register SIGQUIT signal handler"},
    {SIGINT, ProcessSignals::exitSignalHandler, "can't register SIGINT signal handler"},
    {SIGBUS, busErrorHandler, "can't register SIGBUS signal handler"},
    {SIGILL, illegalInstructionHandler, "can't register SIGILL signal handler"},
};

// Read end and write end of the termination pipe; -1 before install().
int terminationPipe[2] = {-1, -1};
volatile std::sig_atomic_t terminationPending = 0;

void writeText(const char *text)
{
    size_t length = 0;
    while (text[length])
        ++length;
    ssize_t written = ::write(STDOUT_FILENO, text, length);
    (void)written;
}

// What the exit handler does, in a form a signal handler may run: the text
// printed so far is flushed only when no other thread holds the stream (its
// lock is never waited for), then the handler's line is written and the
// watchdog closed (a write and a close).
void exitHandlerInSignal()
{
    if (ftrylockfile(stdout) == 0) {
        fflush_unlocked(stdout);
        funlockfile(stdout);
    }
    writeText("exitHandler\n\n");
    closeWatchdogAfterCrash();
}

[[noreturn]] void endAtOnce(int status)
{
    exitHandlerInSignal();
    ::_exit(status);
}

void openTerminationPipe()
{
    if (terminationPipe[0] >= 0)
        return;
    if (::pipe2(terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        terminationPipe[0] = terminationPipe[1] = -1;
}

} // namespace

void ProcessSignals::install()
{
    openTerminationPipe();
    for (const SignalHandler &entry : signalHandlers) {
        if (std::signal(entry.signalNumber, entry.handler) == SIG_ERR)
            qFatal("%s", entry.failure);
    }
    setCrashHook(exitHandlerInSignal);
}

void ProcessSignals::exitSignalHandler(int signalNumber)
{
    if (terminationPending || terminationPipe[1] < 0)
        endAtOnce(0);
    terminationPending = 1;
    const char byte = char(signalNumber);
    if (::write(terminationPipe[1], &byte, 1) != 1)
        endAtOnce(0);
}

void ProcessSignals::abortSignalHandler(int)
{
    writeText("abort signal\n");
    closeWatchdogAfterCrash();
    ::_exit(1);
}

void ProcessSignals::watchTermination()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || terminationPipe[0] < 0)
        return;
    auto *notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [notifier] {
        char byte = 0;
        while (::read(terminationPipe[0], &byte, 1) == 1) {
        }
        notifier->setEnabled(false);
        std::printf("signal %i: ending\n", int(static_cast<unsigned char>(byte)));
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}
