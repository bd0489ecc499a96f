// A failure that comes while a test captures its standard output or error
// says what failed: gtest prints it on standard output, where a capture
// took it and the test dropped it with the rest of what it captured, so
// that the program named the failed test and nothing more. Each case fails
// in this program started again for it alone, and its output is read.
#include "settingsbench.h"

#include "support/childprocess.h"
#include "support/eventually.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The case the started test program fails, in its environment.
const char caseVariable[] = "CAPTURED_FAILURE_CASE";
const char failingTest[] = "FailuresInsideACapture.FailTheCaseNamedInTheEnvironment";

// The settings bench, whose capture the tests of the settings use.
class FailuresInsideACapture : public SettingsBench
{
public:
    using SettingsBench::startCapture;
    using SettingsBench::stopCapture;
};

// What a capture gave back to its test, on one line.
void printReadBack(const std::string &captured)
{
    std::string line = captured;
    for (char &c : line) {
        if (c == '\n')
            c = '|';
    }
    std::printf("the test read back: [%s]\n", line.c_str());
}

struct CapturedFailure
{
    const char *name;
    std::function<void()> fail;
    // What the program's output holds, each in this order: what was
    // captured before the failure, the failure where it came, what the
    // test read back.
    std::vector<std::string> printed;
};

const std::vector<CapturedFailure> &capturedFailures()
{
    static const std::vector<CapturedFailure> cases = {
        // The settings bench's capture of standard output and Qt's messages,
        // which reads back all it took but the failure.
        {"bench",
         [] {
             FailuresInsideACapture::startCapture();
             std::printf("written before the failure\n");
             EXPECT_EQ(2 + 2, 5) << "the sum inside the bench's capture";
             std::printf("written after it\n");
             printReadBack(FailuresInsideACapture::stopCapture());
         },
         {"[ CAPTURED ] standard output, captured by the test so far:\nwritten before the failure\n",
          "failuresinsidecaptures_test.cpp:", ": Failure\n", "the sum inside the bench's capture",
          "the test read back: [written before the failure|written after it|]"}},
        // gtest's own capture, left running by an assertion that returns:
        // ended at the test's end, so that the printer's lines are seen.
        {"assertion",
         [] {
             testing::internal::CaptureStdout();
             std::printf("written before the failure\n");
             ASSERT_TRUE(false) << "the assertion inside gtest's capture";
             testing::internal::GetCapturedStdout();
         },
         {"written before the failure\n", ": Failure\n", "the assertion inside gtest's capture",
          "[ CAPTURED ] standard output, captured by the test and left captured at its end:\n"
          "written before the failure\n",
          "the test left its standard output captured", std::string("[  FAILED  ] ") + failingTest}},
        // A capture of standard error hides no failure, but holds what the
        // test said before it.
        {"standard error",
         [] {
             testing::internal::CaptureStderr();
             std::fprintf(stderr, "warned before the failure\n");
             EXPECT_TRUE(false) << "the expectation inside a capture of standard error";
             printReadBack(testing::internal::GetCapturedStderr());
         },
         {"[ CAPTURED ] standard error, captured by the test so far:\nwarned before the failure\n",
          "the expectation inside a capture of standard error",
          "the test read back: [warned before the failure|]"}},
    };
    return cases;
}

} // namespace

TEST_F(FailuresInsideACapture, FailTheCaseNamedInTheEnvironment)
{
    const char *name = std::getenv(caseVariable);
    if (!name)
        GTEST_SKIP() << "runs only in the test program that AreNamedOnTheProgramsOutput starts";
    for (const CapturedFailure &failure : capturedFailures()) {
        if (failure.name == std::string(name))
            failure.fail();
    }
}

TEST_F(FailuresInsideACapture, AreNamedOnTheProgramsOutput)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    for (const CapturedFailure &failure : capturedFailures()) {
        ChildProcess child(self, {std::string("--gtest_filter=") + failingTest}, std::string(), std::string(),
                           {std::string(caseVariable) + "=" + failure.name});
        EXPECT_EQ(child.waitForExit(programStateSeconds), 1) << failure.name;
        const std::string output = child.output();
        size_t at = 0;
        for (const std::string &text : failure.printed) {
            at = output.find(text, at);
            if (at == std::string::npos) {
                ADD_FAILURE() << failure.name << ": \"" << text << "\" not printed in its place:\n" << output;
                break;
            }
            at += text.size();
        }
    }
}
