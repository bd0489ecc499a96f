#ifndef TESTS_SUPPORT_LEAKREPORT_H
#define TESTS_SUPPORT_LEAKREPORT_H

#include <gtest/gtest.h>

#include <string>

// A child program built with the sanitizers checks for leaks when it exits
// and prints what it found: such a report fails the test that started the
// child, whatever exit status that test expects (the report's own status,
// 23, could pass for a refusal).
inline void expectNoLeakReport(const std::string &program, const std::string &output)
{
    if (output.find("ERROR: LeakSanitizer") != std::string::npos)
        ADD_FAILURE() << program << " leaked:\n" << output;
}

#endif
