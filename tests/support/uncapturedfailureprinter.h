#ifndef TESTS_SUPPORT_UNCAPTUREDFAILUREPRINTER_H
#define TESTS_SUPPORT_UNCAPTUREDFAILUREPRINTER_H

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

#include <sys/types.h>

// gtest's result printer for a program whose tests capture their standard
// output or error (gtest's CaptureStdout and CaptureStderr, and every
// helper over them, such as the settings bench's startCapture): gtest
// prints a failure on standard output, and one reported while a test
// captures it went into the capture, which the test then read and dropped,
// so that the program said that a test failed but not what failed. Here a
// failure reported while a stream is captured is printed on the program's
// own standard output, after the text captured so far, and the capture
// goes on as the test wrote it, without the failure in it. A test that
// ends with a stream still captured by gtest (an ASSERT that returned
// before the capture's end) fails, and its capture is ended and printed, so
// that the printer's lines and later tests are not swallowed. Every other
// event reaches the printer as it is.
class UncapturedFailurePrinter : public ::testing::TestEventListener
{
public:
    // Takes `printer` over. Standard output and error as they are now,
    // before any test captured them, are the program's own.
    explicit UncapturedFailurePrinter(::testing::TestEventListener *printer);
    ~UncapturedFailurePrinter() override;

    UncapturedFailurePrinter(const UncapturedFailurePrinter &) = delete;
    UncapturedFailurePrinter &operator=(const UncapturedFailurePrinter &) = delete;

    void OnTestProgramStart(const ::testing::UnitTest &unitTest) override;
    void OnTestIterationStart(const ::testing::UnitTest &unitTest, int iteration) override;
    void OnEnvironmentsSetUpStart(const ::testing::UnitTest &unitTest) override;
    void OnEnvironmentsSetUpEnd(const ::testing::UnitTest &unitTest) override;
    void OnTestSuiteStart(const ::testing::TestSuite &testSuite) override;
    void OnTestCaseStart(const ::testing::TestCase &testCase) override;
    void OnTestStart(const ::testing::TestInfo &testInfo) override;
    void OnTestDisabled(const ::testing::TestInfo &testInfo) override;
    void OnTestPartResult(const ::testing::TestPartResult &result) override;
    void OnTestEnd(const ::testing::TestInfo &testInfo) override;
    void OnTestSuiteEnd(const ::testing::TestSuite &testSuite) override;
    void OnTestCaseEnd(const ::testing::TestCase &testCase) override;
    void OnEnvironmentsTearDownStart(const ::testing::UnitTest &unitTest) override;
    void OnEnvironmentsTearDownEnd(const ::testing::UnitTest &unitTest) override;
    void OnTestIterationEnd(const ::testing::UnitTest &unitTest, int iteration) override;
    void OnTestProgramEnd(const ::testing::UnitTest &unitTest) override;

private:
    // Standard output or error: its descriptor, a copy of it as the program
    // started, and the file that was.
    struct Stream
    {
        int fd;
        const char *name;
        int own = -1;
        dev_t device = 0;
        ino_t inode = 0;
    };

    bool isCaptured(const Stream &stream) const;
    static bool isCapturedByGtest(const Stream &stream);
    // What the stream's capture holds so far; empty where it cannot be read.
    static std::string capturedText(const Stream &stream);
    void printCaptured(const Stream &stream, const std::string &text, const char *when);
    void printOwn(const std::string &text);
    // Ends a capture by gtest that the test left running, and fails the
    // test.
    void endLeftCapture(Stream &stream, const ::testing::TestInfo &testInfo);

    std::unique_ptr<::testing::TestEventListener> m_printer;
    Stream m_out{1, "standard output"};
    Stream m_err{2, "standard error"};
    std::mutex m_mutex;
};

#endif
