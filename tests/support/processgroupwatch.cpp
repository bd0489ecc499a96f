#include "processgroupwatch.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The watcher, between fork() and its end: system calls only, as another
// thread of the test program may have held a lock at the fork.
[[noreturn]] void watchGroup(pid_t group, pid_t parent, int readEnd)
{
    // A Ctrl-C in the terminal reaches the test program's whole group, the
    // watcher's too: the watcher outlives it to clean up.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
        ::sigaction(signalNumber, &ignore, nullptr);
    // Every other descriptor goes: a pipe's write end held here would keep
    // a reader of the test waiting for an end that does not come.
    if (readEnd > 0)
        ::close_range(0, unsigned(readEnd) - 1, 0);
    ::close_range(unsigned(readEnd) + 1, ~0U, 0);
    char byte;
    while (::read(readEnd, &byte, 1) < 0 && errno == EINTR) {
    }
    if (::getppid() != parent)
        ::killpg(group, SIGKILL);
    ::_exit(0);
}

} // namespace

ProcessGroupWatch::ProcessGroupWatch(pid_t group)
    : m_group(group)
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return;
    const pid_t parent = ::getpid();
    m_watcher = ::fork();
    if (m_watcher == 0)
        watchGroup(m_group, parent, pipeEnds[0]);
    ::close(pipeEnds[0]);
    if (m_watcher < 0) {
        ::close(pipeEnds[1]);
        return;
    }
    m_holdOpen = pipeEnds[1];
}

ProcessGroupWatch::~ProcessGroupWatch()
{
    if (m_holdOpen >= 0)
        ::close(m_holdOpen);
    // A program this process forked without exec holds a copy of the write
    // end, and the watcher would wait for it: it is ended instead.
    if (m_watcher > 0) {
        ::kill(m_watcher, SIGKILL);
        while (::waitpid(m_watcher, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

void ProcessGroupWatch::killGroup()
{
    if (m_group > 0)
        ::killpg(m_group, SIGKILL);
}
