#ifndef TESTS_SUPPORT_CHILDPROCESS_H
#define TESTS_SUPPORT_CHILDPROCESS_H

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

class ProcessGroupWatch;

// A child program that runs while the test talks to it: its standard input
// is a pipe the test writes to, its standard output and error are collected
// (merged) as they come. Every wait is bounded. The child gets this
// process's environment without INSTRUMENTS_SIMBOARD, plus `simBoardDir`
// when given and `extraEnv` ("KEY=value", replacing an inherited KEY), and
// starts in `workingDir`. A child still running when the object goes is
// killed. The child leads a process group of its own, and what it started
// and left running is killed when it ends, as is all of it when the test
// program ends in any way (ProcessGroupWatch).
class ChildProcess
{
public:
    ChildProcess(const std::string &program, const std::vector<std::string> &args, const std::string &simBoardDir,
                 const std::string &workingDir, const std::vector<std::string> &extraEnv = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    pid_t pid() const { return m_pid; }
    // Waits until the output holds `text`; false after `seconds`.
    bool waitForOutput(const std::string &text, double seconds);
    // Nothing is written once the child's output has ended.
    void write(const std::string &text);
    void closeInput();
    void signal(int signalNumber);
    // The exit status 0-255, 128 + n after signal n, or -1 when the child
    // had not ended after `seconds` (it is then killed). A leak report in
    // the output of a child that ended fails the test.
    int waitForExit(double seconds);
    std::string output();

private:
    void readOutput(int fd);
    // Whether the child has ended, leaving it to be reaped.
    bool hasEnded() const;

    std::string m_program;
    pid_t m_pid = -1;
    std::unique_ptr<ProcessGroupWatch> m_group;
    int m_input = -1;
    std::thread m_reader;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_output;
    bool m_ended = false;
    int m_status = -1;
};

#endif
