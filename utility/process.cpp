/*
 * Runs a child program with its standard input, output and error each on a pipe, then feeds and
 * drains those pipes. The constructor forks and execs. The write methods feed stdin, while pump
 * and collectUntil read stdout and either drain or collect stderr. wait and finish close stdin,
 * empty the pipes and reap the child. A pipe end the parent has closed holds -1, and the read
 * loops run until both read ends are -1. The destructor closes stdin and waits for a started child
 * that is not yet reaped, so it blocks until that child exits.
 */
#include "utility/process.h"

#include "platform/externalprogram.h"

#include <QElapsedTimer>
#include <QIODevice>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Read and write buffers are sized in multiples of this.
const int blockSize = 256;

// Writes everything, continuing short writes. A child that has gone away
// must not end the program with SIGPIPE: the signal is held back for the
// write and a pending one is taken off again.
bool writeAll(int fd, const char *data, qint64 size)
{
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // Blocking SIGPIPE, rather than changing its handler, leaves the process-wide disposition
    // alone; the previous mask is restored before returning.
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    bool ok = true;
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes, or any error other than EINTR, ends the copy with false.
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        size -= n;
    }
    // EPIPE means SIGPIPE was raised while blocked; taking it with a zero timeout keeps it from
    // arriving once the mask is restored.
    if (!ok && errno == EPIPE) {
        const timespec zero = {0, 0};
        sigtimedwait(&pipeSignal, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return ok;
}

ssize_t readSome(int fd, char *buffer, size_t size)
{
    ssize_t n;
    do {
        n = ::read(fd, buffer, size);
    } while (n < 0 && errno == EINTR);
    return n;
}

} // namespace

ProcessArguments &addArgument(ProcessArguments &arguments, const char *argument)
{
    arguments.append(QByteArray(argument));
    return arguments;
}

Process::Process(const QByteArray &program, const ProcessArguments &arguments)
{
    start(program, arguments);
}

Process::~Process()
{
    if (m_pid > 0) {
        closeStdin();
        wait();
    }
    closeFd(m_stdinPipe[1]);
    closeFd(m_stdoutPipe[0]);
    closeFd(m_stderrPipe[0]);
}

void Process::closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

void Process::start(const QByteArray &program, const ProcessArguments &arguments)
{
    // Everything the child needs is prepared before the fork: after it, the
    // child of a threaded program may only make async-signal-safe calls.
    const std::string path = ExternalProgram::resolve(program.toStdString());
    // The arguments are copied so that argv points at writable bytes that live until exec; argv[0]
    // is the program as given, not the resolved path.
    std::vector<QByteArray> storage;
    storage.reserve(size_t(arguments.size()) + 1);
    storage.push_back(program);
    for (const QByteArray &argument : arguments)
        storage.push_back(argument);
    std::vector<char *> argv;
    for (QByteArray &argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // A path without a slash is looked up in PATH by execvp; a path with one is executed as it is.
    const bool searchPath = path.find('/') == std::string::npos;

    // With O_CLOEXEC, the pipe descriptors do not leak into the exec'd program except as the three
    // copies that dup2 makes onto 0, 1 and 2, since dup2 does not copy that flag.
    if (::pipe2(m_stdinPipe, O_CLOEXEC) != 0 || ::pipe2(m_stdoutPipe, O_CLOEXEC) != 0
        || ::pipe2(m_stderrPipe, O_CLOEXEC) != 0) {
        std::fprintf(stderr, "Process::start: pipe error\n");
        // After a failure every end is -1 and m_pid stays 0, so the object behaves as never
        // started.
        for (int *p : {m_stdinPipe, m_stdoutPipe, m_stderrPipe}) {
            closeFd(p[0]);
            closeFd(p[1]);
        }
        return;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        // No child: the program goes on, and wait() reports -1.
        std::fprintf(stderr, "Process::start: fork error\n");
        for (int *p : {m_stdinPipe, m_stdoutPipe, m_stderrPipe}) {
            closeFd(p[0]);
            closeFd(p[1]);
        }
        return;
    }
    // In the child, the pipe ends become standard input, output and error, and the original
    // descriptors close on exec.
    if (pid == 0) {
        ::dup2(m_stdinPipe[0], STDIN_FILENO);
        ::dup2(m_stdoutPipe[1], STDOUT_FILENO);
        ::dup2(m_stderrPipe[1], STDERR_FILENO);
        if (searchPath)
            ::execvp(path.c_str(), argv.data());
        else
            ::execv(path.c_str(), argv.data());
        // Reached only when exec fails; _exit skips the parent's atexit handlers and stdio
        // buffers, and 127 is the shell's code for a command that could not run.
        _exit(127);
    }
    m_pid = pid;
    // The parent closes the child's ends, so the child's exit gives end of file here instead of
    // leaving a reader waiting on its own copy.
    closeFd(m_stdoutPipe[1]);
    closeFd(m_stderrPipe[1]);
    closeFd(m_stdinPipe[0]);
}

void Process::pump(QByteArray *collect, QIODevice *out)
{
    char buffer[blockSize * 16];
    while (m_stdoutPipe[0] >= 0 || m_stderrPipe[0] >= 0) {
        pollfd fds[2] = {{m_stdoutPipe[0], POLLIN, 0}, {m_stderrPipe[0], POLLIN, 0}};
        // No timeout: this blocks until either pipe has data or is hung up; a descriptor of -1 is
        // ignored by poll.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[0].revents) {
            const ssize_t n = readSome(m_stdoutPipe[0], buffer, sizeof(buffer));
            // End of file or a read error closes that pipe, which takes it out of the loop
            // condition.
            if (n <= 0) {
                closeFd(m_stdoutPipe[0]);
            } else {
                if (collect)
                    collect->append(buffer, int(n));
                if (out)
                    out->write(buffer, n);
            }
        }
        // Standard error is read only to be thrown away, so the child never stalls writing to it.
        if (fds[1].revents)
            drainStderr();
    }
}

void Process::drainStderr()
{
    char buffer[blockSize * 4];
    if (m_stderrPipe[0] < 0)
        return;
    pollfd fd = {m_stderrPipe[0], POLLIN, 0};
    // The zero timeout returns at once when nothing is waiting, so this never blocks; at most one
    // buffer is read per call.
    if (::poll(&fd, 1, 0) <= 0 || !fd.revents)
        return;
    const ssize_t n = readSome(m_stderrPipe[0], buffer, sizeof(buffer));
    if (n <= 0)
        closeFd(m_stderrPipe[0]);
}

QByteArray Process::readStdout()
{
    QByteArray bytes;
    pump(&bytes, nullptr);
    return bytes;
}

void Process::copyStdout(QIODevice *out)
{
    pump(nullptr, out);
}

void Process::writeString(const QByteArray &bytes)
{
    if (m_stdinPipe[1] >= 0)
        writeAll(m_stdinPipe[1], bytes.constData(), bytes.size());
}

void Process::writeStream(QIODevice *in, qint64 count)
{
    pipeBlocks(in, nullptr, count, true);
}

// Copies the bytes already waiting in the output pipe, so that a child
// that answers while it reads never blocks on a full output pipe.
void Process::copyAvailable(QIODevice *out)
{
    if (m_stdoutPipe[0] < 0)
        return;
    int waiting = 0;
    // FIONREAD gives the number of bytes that can be read without blocking.
    if (::ioctl(m_stdoutPipe[0], FIONREAD, &waiting) != 0) {
        std::printf("warning: Process::pipe: can't query the output pipe\n");
        return;
    }
    char buffer[blockSize];
    // Reads in blockSize pieces until the counted bytes are taken: 600 waiting bytes are read as
    // 256, 256 and 88.
    while (waiting > 0) {
        const ssize_t n = readSome(m_stdoutPipe[0], buffer,
                                   size_t(waiting < blockSize ? waiting : blockSize));
        if (n <= 0)
            break;
        out->write(buffer, n);
        waiting -= int(n);
    }
}

void Process::pipeBlocks(QIODevice *in, QIODevice *out, qint64 count, bool counted)
{
    if (!in)
        return;
    char buffer[blockSize];
    // Counted mode stops after count bytes, and the last read asks only for what is left: a count
    // of 300 reads 256, then 44. Uncounted mode runs until the device ends.
    while (!counted || count > 0) {
        const qint64 want = counted && count < blockSize ? count : blockSize;
        const qint64 n = in->read(buffer, want);
        if (n <= 0)
            break;
        if (m_stdinPipe[1] >= 0)
            writeAll(m_stdinPipe[1], buffer, n);
        if (counted)
            count -= n;
        if (out)
            copyAvailable(out);
        drainStderr();
    }
    // With an output device, stdin is closed so the child sees end of input, and the rest of its
    // output is copied. writeStream passes none and leaves stdin open for more writes.
    if (out) {
        closeStdin();
        copyStdout(out);
    }
}

void Process::pipe(QIODevice *in, QIODevice *out, qint64 count)
{
    pipeBlocks(in, out, count, true);
}

void Process::pipe(QIODevice *in, QIODevice *out)
{
    pipeBlocks(in, out, 0, false);
}

void Process::closeStdin()
{
    closeFd(m_stdinPipe[1]);
}

int Process::wait()
{
    if (m_pid <= 0)
        return -1;
    if (m_reaped)
        return m_status;
    // Closing stdin first lets a child that reads to end of input finish.
    closeStdin();
    // Output nobody read must not keep the child blocked on a full pipe.
    pump(nullptr, nullptr);
    int status = 0;
    pid_t result;
    do {
        result = ::waitpid(m_pid, &status, 0);
    } while (result < 0 && errno == EINTR);
    m_reaped = true;
    // A child ended by a signal, or a failed waitpid, gives -1.
    if (result == m_pid && WIFEXITED(status))
        m_status = WEXITSTATUS(status);
    else
        m_status = -1;
    return m_status;
}

// Reads both pipes until both are closed; false when the deadline (in ms of
// the monotonic clock) passes first.
bool Process::collectUntil(qint64 deadlineMs, QByteArray *out, QByteArray *err)
{
    char buffer[blockSize * 16];
    // Pointers to the members let closeFd set the member itself to -1, which is what ends the
    // loop.
    int *const fds[2] = {&m_stdoutPipe[0], &m_stderrPipe[0]};
    QByteArray *const collect[2] = {out, err};
    QElapsedTimer clock;
    clock.start();
    while (m_stdoutPipe[0] >= 0 || m_stderrPipe[0] >= 0) {
        // The deadline counts from this call's start on its own timer. poll waits only the
        // remaining time: with 500 ms and 120 used, at most 380 ms.
        const qint64 left = deadlineMs - clock.elapsed();
        if (left <= 0)
            return false;
        pollfd polled[2] = {{m_stdoutPipe[0], POLLIN, 0}, {m_stderrPipe[0], POLLIN, 0}};
        const int ready = ::poll(polled, 2, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return false;
        for (int i = 0; i < 2; ++i) {
            if (!polled[i].revents)
                continue;
            const ssize_t n = readSome(*fds[i], buffer, sizeof(buffer));
            if (n <= 0)
                closeFd(*fds[i]);
            else if (collect[i])
                collect[i]->append(buffer, int(n));
        }
    }
    return true;
}

// Reaps the child; false when it is still running at the deadline.
bool Process::reapUntil(qint64 deadlineMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        int status = 0;
        // WNOHANG returns 0 while the child runs; the loop retries every millisecond until the
        // time is used up.
        const pid_t result = ::waitpid(m_pid, &status, WNOHANG);
        if (result == m_pid) {
            m_reaped = true;
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return true;
        }
        // An error other than EINTR, such as no child of that pid, ends the wait with status -1.
        if (result < 0 && errno != EINTR) {
            m_reaped = true;
            m_status = -1;
            return true;
        }
        if (clock.elapsed() >= deadlineMs)
            return false;
        ::usleep(1000);
    }
}

bool Process::finish(int timeoutMs, QByteArray *out, QByteArray *err)
{
    if (m_pid <= 0)
        return false;
    // A reaped child has nothing left to collect; its stored status stays available through
    // wait().
    if (m_reaped)
        return true;
    closeStdin();
    QElapsedTimer clock;
    clock.start();
    // Both steps share one budget: reapUntil gets what collectUntil left. If nothing is left, it
    // still tries waitpid once before giving up.
    if (collectUntil(timeoutMs, out, err) && reapUntil(timeoutMs - clock.elapsed()))
        return true;
    ::kill(m_pid, SIGKILL);
    closeFd(m_stdoutPipe[0]);
    closeFd(m_stderrPipe[0]);
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_reaped = true;
    m_status = -1;
    return false;
}
