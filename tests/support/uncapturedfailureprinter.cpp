/*
 * Wraps gtest's default result printer and forwards every event to it, except when a failure
 * arrives while stdout or stderr names another file than at construction: then it prints the
 * captured text so far, and the failure, through its own duplicate of the original stdout. At a
 * test's end it also ends any gtest capture left open and fails the test for it. A mutex
 * serializes capture checks and printing across threads.
 */
#include "uncapturedfailureprinter.h"

#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The most of a capture printed: its end, where the failure came.
const off_t shownCaptureBytes = 64 * 1024;

bool sameFile(const struct stat &file, dev_t device, ino_t inode)
{
    return file.st_dev == device && file.st_ino == inode;
}

std::string failureText(const ::testing::TestPartResult &result)
{
    std::string text = result.file_name() ? result.file_name() : "unknown file";
    if (result.file_name() && result.line_number() >= 0)
        text += ":" + std::to_string(result.line_number());
    text += result.skipped() ? ": Skipped\n" : ": Failure\n";
    return text + result.message() + "\n";
}

} // namespace

UncapturedFailurePrinter::UncapturedFailurePrinter(::testing::TestEventListener *printer)
    : m_printer(printer)
{
    for (Stream *stream : {&m_out, &m_err}) {
        struct stat file;
        if (::fstat(stream->fd, &file) != 0)
            continue;
        // The duplicate, at descriptor 3 or above and closed on exec, keeps naming the original
        // file after a capture redirects the stream's descriptor; device and inode identify that
        // file.
        stream->own = ::fcntl(stream->fd, F_DUPFD_CLOEXEC, 3);
        stream->device = file.st_dev;
        stream->inode = file.st_ino;
    }
}

UncapturedFailurePrinter::~UncapturedFailurePrinter()
{
    for (const Stream *stream : {&m_out, &m_err}) {
        if (stream->own >= 0)
            ::close(stream->own);
    }
}

bool UncapturedFailurePrinter::isCaptured(const Stream &stream) const
{
    struct stat file;
    // A stream counts as captured when its descriptor now names another file than at construction;
    // without a duplicate it never does.
    return stream.own >= 0 && ::fstat(stream.fd, &file) == 0 && !sameFile(file, stream.device, stream.inode);
}

bool UncapturedFailurePrinter::isCapturedByGtest(const Stream &stream)
{
    char target[512];
    const std::string link = "/proc/self/fd/" + std::to_string(stream.fd);
    const ssize_t length = ::readlink(link.c_str(), target, sizeof(target) - 1);
    // Looks for the name gtest gives its capture files in the descriptor's link target, telling
    // gtest's capture apart from other redirections.
    return length > 0 && std::string(target, size_t(length)).find("gtest_captured_stream") != std::string::npos;
}

std::string UncapturedFailurePrinter::capturedText(const Stream &stream)
{
    // Flushes stdio first so that text still buffered reaches the file before its size is read.
    std::fflush(stream.fd == 1 ? stdout : stderr);
    struct stat file;
    if (::fstat(stream.fd, &file) != 0 || !S_ISREG(file.st_mode))
        return std::string();
    // Only the last 64 KiB is read: a 100000-byte capture is read from offset 34464; pread leaves
    // the file offset where the capture writes untouched.
    const off_t from = file.st_size > shownCaptureBytes ? file.st_size - shownCaptureBytes : 0;
    std::string text(size_t(file.st_size - from), '\0');
    const ssize_t read = ::pread(stream.fd, &text[0], text.size(), from);
    text.resize(read > 0 ? size_t(read) : 0);
    return text;
}

void UncapturedFailurePrinter::printCaptured(const Stream &stream, const std::string &text, const char *when)
{
    std::string shown = std::string("[ CAPTURED ] ") + stream.name + ", captured by the test " + when + ":\n";
    if (text.empty())
        shown += "(nothing)\n";
    shown += text;
    if (!text.empty() && text.back() != '\n')
        shown += '\n';
    printOwn(shown + "[ CAPTURED ] end of " + stream.name + "\n");
}

void UncapturedFailurePrinter::printOwn(const std::string &text)
{
    // Writes through the duplicate so the text reaches the original output even during a capture;
    // a failed or zero-length write drops the rest.
    for (size_t written = 0; written < text.size() && m_out.own >= 0;) {
        const ssize_t n = ::write(m_out.own, text.data() + written, text.size() - written);
        if (n <= 0)
            return;
        written += size_t(n);
    }
}

void UncapturedFailurePrinter::OnTestPartResult(const ::testing::TestPartResult &result)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool outCaptured = isCaptured(m_out);
    const bool errCaptured = isCaptured(m_err);
    // Passing results, and failures outside any capture, go to the default printer unchanged.
    if (result.passed() || (!outCaptured && !errCaptured)) {
        m_printer->OnTestPartResult(result);
        return;
    }
    if (errCaptured)
        printCaptured(m_err, capturedText(m_err), "so far");
    // With only stderr captured, stdout is still the original, so the default printer can print
    // the failure itself.
    if (!outCaptured) {
        m_printer->OnTestPartResult(result);
        return;
    }
    printCaptured(m_out, capturedText(m_out), "so far");
    // The failure is formatted here in a file:line form, because the default printer would write
    // it into the captured stdout.
    printOwn(failureText(result));
}

void UncapturedFailurePrinter::endLeftCapture(Stream &stream, const ::testing::TestInfo &testInfo)
{
    std::string text;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // GetCapturedStdout and GetCapturedStderr end the capture and return its text, so they are
        // called only when gtest's own capture is open.
        if (!isCapturedByGtest(stream))
            return;
        text = stream.fd == 1 ? ::testing::internal::GetCapturedStdout() : ::testing::internal::GetCapturedStderr();
        printCaptured(stream, text, "and left captured at its end");
    }
    // Added after the lock is released, since the failure comes back through OnTestPartResult,
    // which takes the same non-recursive mutex.
    ADD_FAILURE_AT(testInfo.file(), testInfo.line()) << "the test left its " << stream.name << " captured";
}

void UncapturedFailurePrinter::OnTestEnd(const ::testing::TestInfo &testInfo)
{
    // Runs before the printer hears of the test's end, so the added failure is counted in that
    // test's result.
    endLeftCapture(m_out, testInfo);
    endLeftCapture(m_err, testInfo);
    m_printer->OnTestEnd(testInfo);
}

void UncapturedFailurePrinter::OnTestProgramStart(const ::testing::UnitTest &unitTest)
{
    // This and every handler below only forward to the default printer, so its output is otherwise
    // unchanged.
    m_printer->OnTestProgramStart(unitTest);
}

void UncapturedFailurePrinter::OnTestIterationStart(const ::testing::UnitTest &unitTest, int iteration)
{
    m_printer->OnTestIterationStart(unitTest, iteration);
}

void UncapturedFailurePrinter::OnEnvironmentsSetUpStart(const ::testing::UnitTest &unitTest)
{
    m_printer->OnEnvironmentsSetUpStart(unitTest);
}

void UncapturedFailurePrinter::OnEnvironmentsSetUpEnd(const ::testing::UnitTest &unitTest)
{
    m_printer->OnEnvironmentsSetUpEnd(unitTest);
}

void UncapturedFailurePrinter::OnTestSuiteStart(const ::testing::TestSuite &testSuite)
{
    m_printer->OnTestSuiteStart(testSuite);
}

void UncapturedFailurePrinter::OnTestCaseStart(const ::testing::TestCase &testCase)
{
    m_printer->OnTestCaseStart(testCase);
}

void UncapturedFailurePrinter::OnTestStart(const ::testing::TestInfo &testInfo)
{
    m_printer->OnTestStart(testInfo);
}

void UncapturedFailurePrinter::OnTestDisabled(const ::testing::TestInfo &testInfo)
{
    m_printer->OnTestDisabled(testInfo);
}

void UncapturedFailurePrinter::OnTestSuiteEnd(const ::testing::TestSuite &testSuite)
{
    m_printer->OnTestSuiteEnd(testSuite);
}

void UncapturedFailurePrinter::OnTestCaseEnd(const ::testing::TestCase &testCase)
{
    m_printer->OnTestCaseEnd(testCase);
}

void UncapturedFailurePrinter::OnEnvironmentsTearDownStart(const ::testing::UnitTest &unitTest)
{
    m_printer->OnEnvironmentsTearDownStart(unitTest);
}

void UncapturedFailurePrinter::OnEnvironmentsTearDownEnd(const ::testing::UnitTest &unitTest)
{
    m_printer->OnEnvironmentsTearDownEnd(unitTest);
}

void UncapturedFailurePrinter::OnTestIterationEnd(const ::testing::UnitTest &unitTest, int iteration)
{
    m_printer->OnTestIterationEnd(unitTest, iteration);
}

void UncapturedFailurePrinter::OnTestProgramEnd(const ::testing::UnitTest &unitTest)
{
    m_printer->OnTestProgramEnd(unitTest);
}
