#ifndef TESTS_SUPPORT_PROGRAMRUN_H
#define TESTS_SUPPORT_PROGRAMRUN_H

#include <string>
#include <vector>

// What a child program left behind.
struct ProgramResult
{
    int status = -1; // the exit status 0-255, or -1 when it did not exit
    std::string out;
    std::string err;
};

// Runs `program` with `args` (no shell) as a child process and collects what
// it printed. The child gets this process's environment without
// INSTRUMENTS_SIMBOARD, plus `simBoardDir` when given, and starts in
// `workingDir` when given. A leak report on its standard error fails the
// test. The child is killed when the test program ends first
// (endWithParent).
ProgramResult runProgram(const std::string &program, const std::vector<std::string> &args,
                         const std::string &simBoardDir = std::string(),
                         const std::string &workingDir = std::string());

#endif
