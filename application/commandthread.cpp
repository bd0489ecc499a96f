/*
 * Reads text commands from a file descriptor on its own thread and runs them, so the reading never
 * blocks the GUI thread. run() collects bytes in a buffer and cuts complete lines out of it. It
 * strips a trailing carriage return and passes each line to handleLine(). "q" posts a quit to the
 * application's event loop and ends the thread. Other lines are looked up in the command table,
 * and lines that match nothing are ignored. A poll timeout lets an idle thread notice an
 * interruption request.
 */
#include "application/commandthread.h"

#include "application/fpgaservices.h"
#include "application/hardwareservices.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <string>

#include <poll.h>
#include <unistd.h>

namespace {

void printRouting()
{
    if (FpgaServices *fpga = FpgaServices::instance())
        fpga->printRouting();
}

void printEnvironment()
{
    if (HardwareServices *hardware = HardwareServices::instance())
        hardware->envPrintAll();
}

// One table entry: the exact line text and the function it runs.
struct Command
{
    const char *line;
    void (*run)();
};

// Lines are compared whole and case-sensitively, so "d " or "D" runs nothing.
const Command commands[] = {
    {"d", printRouting},
    {"e", printEnvironment},
};

// How often a thread blocked on an idle console looks for a stop request.
const int stopPollMs = 100;

} // namespace

CommandThread::CommandThread(int inputFd) : m_inputFd(inputFd) {}

void CommandThread::run()
{
    std::printf("interactive commandline installed\n");
    std::fflush(stdout);
    // Holds bytes read but not yet ended by a newline; one read may leave several complete lines
    // in it.
    std::string pending;
    for (;;) {
        // Complete lines are handled before polling again, so lines that arrived in one chunk run
        // in order without waiting for more input.
        const size_t end = pending.find('\n');
        if (end != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            // Strips a carriage return so that input like "q\r\n" still matches "q".
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!handleLine(line))
                return;
            continue;
        }
        if (isInterruptionRequested())
            return;
        pollfd input{m_inputFd, POLLIN, 0};
        // Waits at most stopPollMs (100 ms), so a stop request is seen within about that time even
        // when no input arrives.
        const int ready = poll(&input, 1, stopPollMs);
        if (ready == 0 || (ready < 0 && errno == EINTR))
            continue;
        char chunk[256];
        // A poll error other than EINTR gives -1 without reading, which ends the thread below.
        const ssize_t count = ready < 0 ? -1 : read(m_inputFd, chunk, sizeof(chunk));
        if (count < 0 && errno == EINTR)
            continue;
        // Zero bytes means end of input; a read error also ends the thread.
        if (count <= 0) {
            // End of input: a last line without a line end still counts.
            if (!pending.empty())
                handleLine(pending);
            return;
        }
        pending.append(chunk, size_t(count));
    }
}

bool CommandThread::handleLine(const std::string &line)
{
    if (line == "q") {
        // The event loop belongs to the GUI thread: ask it to quit there.
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, "quit", Qt::QueuedConnection);
        return false;
    }
    // Every entry is checked, and each matching entry runs; a line with no match still returns
    // true.
    for (const Command &command : commands) {
        if (line == command.line)
            command.run();
    }
    return true;
}
