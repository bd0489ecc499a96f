/*
 * Runs a child program with its input, output and error on pipes, so a test can talk to it. The
 * constructor builds the argument and environment arrays before fork, and the child only
 * redirects, changes directory and execs. A reader thread appends output under m_mutex and signals
 * m_changed, which waitForOutput and write rely on. waitForExit polls hasEnded, which leaves an
 * ended child unreaped. This lets the child's process group be killed before its id is freed; the
 * child is then reaped, the reader joined, and the full output checked for a leak report.
 */
#include "childprocess.h"

#include "leakreport.h"
#include "processgroupwatch.h"

#include <chrono>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

ChildProcess::ChildProcess(const std::string &program, const std::vector<std::string> &args,
                           const std::string &simBoardDir, const std::string &workingDir,
                           const std::vector<std::string> &extraEnv)
    : m_program(program)
{
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &arg : argStore)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // A variable of `extraEnv` replaces the inherited one: the first of two
    // entries of one name is the one a program reads.
    auto replaced = [&extraEnv](const char *entry) {
        for (const std::string &extra : extraEnv) {
            // With no '=' the find gives npos, and adding 1 wraps to 0, so such an entry replaces
            // nothing; for "PATH=/x" the first five characters, "PATH=", are compared.
            const size_t name = extra.find('=') + 1;
            if (name > 0 && std::strncmp(entry, extra.c_str(), name) == 0)
                return true;
        }
        return false;
    };
    std::vector<std::string> envStore;
    for (char **entry = environ; *entry; ++entry) {
        // 21 is the length of "INSTRUMENTS_SIMBOARD=", so every inherited value of it is dropped,
        // even when no simBoardDir is given.
        if (std::strncmp(*entry, "INSTRUMENTS_SIMBOARD=", 21) != 0 && !replaced(*entry))
            envStore.push_back(*entry);
    }
    if (!simBoardDir.empty())
        envStore.push_back("INSTRUMENTS_SIMBOARD=" + simBoardDir);
    envStore.insert(envStore.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char *> envp;
    for (std::string &entry : envStore)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int input[2];
    int output[2];
    // On failure m_pid and m_input stay -1 and no reader is started, so write, signal and
    // waitForExit do nothing (the last returns -1).
    if (pipe2(input, O_CLOEXEC) != 0)
        return;
    if (pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        return;
    }
    // The watch is made before fork so that the child can enter the group and the parent can watch
    // the same one.
    m_group = std::make_unique<ProcessGroupWatch>();
    // Buffered output is flushed so that the child cannot write it a second time.
    std::fflush(nullptr);
    m_pid = fork();
    if (m_pid == 0) {
        m_group->enterInChild();
        // The originals are close-on-exec but the dup2 copies are not, so after exec the child
        // keeps only its standard input, output and error; output and error share one pipe.
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        if (!workingDir.empty() && chdir(workingDir.c_str()) != 0)
            _exit(127);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    // When fork failed, m_pid is -1; the write end was closed just above, so the reader ends at
    // once.
    if (m_pid > 0)
        m_group->watch(m_pid);
    m_input = input[1];
    const int readEnd = output[0];
    m_reader = std::thread([this, readEnd] { readOutput(readEnd); });
}

ChildProcess::~ChildProcess()
{
    // A zero deadline either reaps a child that has ended or kills a running one at once.
    if (m_pid > 0 && waitForExit(0) < 0)
        waitForExit(0);
    closeInput();
    if (m_reader.joinable())
        m_reader.join();
}

void ChildProcess::readOutput(int fd)
{
    char chunk[4096];
    ssize_t count;
    // A read of 0 is end of file; an interrupted read is retried, and any other error ends the
    // loop as if the output had ended.
    while ((count = ::read(fd, chunk, sizeof(chunk))) != 0) {
        if (count < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_output.append(chunk, size_t(count));
        m_changed.notify_all();
    }
    ::close(fd);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ended = true;
    m_changed.notify_all();
}

bool ChildProcess::waitForOutput(const std::string &text, double seconds)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The wait also stops once the output has ended, so it does not run to the timeout; the final
    // search decides, so ended output without the text gives false.
    return m_changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
        return m_output.find(text) != std::string::npos || m_ended;
    }) && m_output.find(text) != std::string::npos;
}

void ChildProcess::write(const std::string &text)
{
    {
        // Once the output has ended the child and all it started are gone:
        // a write would only raise SIGPIPE in the test.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_ended)
            return;
    }
    // A failed write closes the input, so later writes are skipped.
    if (m_input >= 0 && ::write(m_input, text.data(), text.size()) < 0)
        closeInput();
}

void ChildProcess::closeInput()
{
    if (m_input >= 0)
        ::close(m_input);
    // Setting -1 lets a second call, as from the destructor, do nothing.
    m_input = -1;
}

void ChildProcess::signal(int signalNumber)
{
    if (m_pid > 0)
        ::kill(m_pid, signalNumber);
}

int ChildProcess::waitForExit(double seconds)
{
    if (m_pid <= 0)
        return m_status;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (hasEnded()) {
            // What the child started goes with it, before the child's
            // number is given back.
            m_group->killGroup();
            int status = 0;
            waitpid(m_pid, &status, 0);
            // Its number may now lead another group.
            m_group.reset();
            m_pid = -1;
            // A normal exit(3) gives 3; a child ended by SIGKILL (9) gives 137.
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            // The group has already been killed, so no process is left holding the pipe; the join
            // then returns with all the output before the leak check reads it.
            if (m_reader.joinable())
                m_reader.join();
            expectNoLeakReport(m_program, output());
            return m_status;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(m_pid, SIGKILL);
            m_group->killGroup();
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_group.reset();
            m_pid = -1;
            if (m_reader.joinable())
                m_reader.join();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool ChildProcess::hasEnded() const
{
    siginfo_t info = {};
    // WNOWAIT leaves the child to be reaped; with WNOHANG a running child gives 0 and a zeroed
    // si_pid, which the pid comparison rejects.
    return waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == m_pid;
}

std::string ChildProcess::output()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A copy is returned under the lock while the reader may still be appending.
    return m_output;
}
