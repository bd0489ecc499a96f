#include "processgroupwatch.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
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
// thread of the test program may have held a lock at the fork. The end of
// the parent is awaited on a descriptor of the process itself: a pipe it
// held ends while its last thread is still exiting, before the watcher is
// handed to another parent, and so could not tell an end from a close.
[[noreturn]] void watchGroup(pid_t group, pid_t parent)
{
    // A Ctrl-C in the terminal reaches the test program's whole group, the
    // watcher's too: the watcher outlives it to clean up.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
        ::sigaction(signalNumber, &ignore, nullptr);
    const int parentEnd = int(::syscall(SYS_pidfd_open, parent, 0));
    // A system without the means leaves the group unwatched.
    if (parentEnd < 0)
        ::_exit(0);
    // Every other descriptor goes: a pipe's write end held here would keep
    // a reader of the test waiting for an end that does not come.
    if (parentEnd > 0)
        ::close_range(0, unsigned(parentEnd) - 1, 0);
    ::close_range(unsigned(parentEnd) + 1, ~0U, 0);
    // Opened after the parent had ended, the descriptor may be another's.
    if (::getppid() == parent) {
        pollfd ended = {parentEnd, POLLIN, 0};
        while (::poll(&ended, 1, -1) < 0 && errno == EINTR) {
        }
    }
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
    const pid_t parent = ::getpid();
    m_watcher = ::fork();
    if (m_watcher == 0)
        watchGroup(m_group, parent);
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
