#include "processgroupwatch.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One byte, or false when the pipe ended first.
bool readByte(int fd)
{
    char byte;
    ssize_t count;
    while ((count = ::read(fd, &byte, 1)) < 0 && errno == EINTR) {
    }
    return count == 1;
}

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
    readByte(readEnd);
    if (::getppid() != parent)
        ::killpg(group, SIGKILL);
    ::_exit(0);
}

} // namespace

ProcessGroupWatch::ProcessGroupWatch()
{
    if (::pipe2(m_start, O_CLOEXEC) != 0)
        m_start[0] = m_start[1] = -1;
}

ProcessGroupWatch::~ProcessGroupWatch()
{
    closeStartPipe();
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

void ProcessGroupWatch::enterInChild()
{
    ::setpgid(0, 0);
    if (m_start[0] < 0)
        return;
    ::close(m_start[1]);
    if (!readByte(m_start[0]))
        ::_exit(127);
    ::close(m_start[0]);
}

void ProcessGroupWatch::watch(pid_t child)
{
    // Set on both sides: the watcher must not start before the group is.
    ::setpgid(child, child);
    m_group = child;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) == 0) {
        const pid_t parent = ::getpid();
        m_watcher = ::fork();
        if (m_watcher == 0)
            watchGroup(m_group, parent, pipeEnds[0]);
        ::close(pipeEnds[0]);
        if (m_watcher > 0)
            m_holdOpen = pipeEnds[1];
        else
            ::close(pipeEnds[1]);
    }
    // The child runs on, watched or (without the means to watch) not.
    if (m_start[1] >= 0 && ::write(m_start[1], "", 1) < 0)
        ::kill(child, SIGKILL);
    closeStartPipe();
}

void ProcessGroupWatch::killGroup()
{
    if (m_group > 0)
        ::killpg(m_group, SIGKILL);
}

void ProcessGroupWatch::closeStartPipe()
{
    for (int &fd : m_start) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}
