#include "utility/functiontrace.h"
#include "support/filetext.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/mman.h>
#include <set>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

int threadId()
{
    return int(syscall(SYS_gettid));
}

// The trace as printFunctionTrace writes it to a descriptor.
std::string traceText()
{
    char path[] = "/tmp/tracetest-XXXXXX";
    const int fd = mkstemp(path);
    printFunctionTrace(fd);
    close(fd);
    const std::string text = readFile(path);
    unlink(path);
    return text;
}

std::string activeBanner(int id)
{
    return "\n\n ------------- ACTIVE Thread: " + std::to_string(id) + " -------------- \n\n";
}

const char header[] = "\n\n printFunctionTrace---------\n";
const char footer[] = "---------printFunctionTrace\n";

void nested(int levels)
{
    FunctionTrace trace("application/test.cpp", "nested");
    if (levels > 1)
        nested(levels - 1);
}

int entryLines(const std::string &text)
{
    int lines = 0;
    for (size_t pos = 0; (pos = text.find(") Call-ID: ", pos)) != std::string::npos; ++pos)
        ++lines;
    return lines;
}

} // namespace

TEST(FunctionTrace, PrintsEntriesOldestFirstIndentedByTheirDepth)
{
    resetFunctionTrace();
    {
        FunctionTrace a("application/instruments.cpp", "onVSync");
        {
            FunctionTrace b("view/widget.cpp", "paint");
            FunctionTrace c("view/fastfont.cpp", "drawText");
            FunctionTrace d("view/fastfont.cpp", "drawGlyph");
        }
        // Printed while the depth is 1: each entry keeps its own depth.
        EXPECT_EQ(traceText(), std::string(header) + activeBanner(threadId())
                                   + "onVSync (application/instruments.cpp) Call-ID: 0\n"
                                     "  paint (view/widget.cpp) Call-ID: 1\n"
                                     "    drawText (view/fastfont.cpp) Call-ID: 2\n"
                                     "      drawGlyph (view/fastfont.cpp) Call-ID: 3\n"
                                   + footer);
    }
}

TEST(FunctionTrace, KeepsOnlyTheLast256Entries)
{
    resetFunctionTrace();
    for (int i = 0; i < 300; ++i)
        FunctionTrace trace("application/test.cpp", "step");
    const std::string text = traceText();
    EXPECT_EQ(entryLines(text), 256);
    EXPECT_EQ(text.find("Call-ID: 43\n"), std::string::npos);
    EXPECT_NE(text.find("step (application/test.cpp) Call-ID: 44\n"), std::string::npos);
    EXPECT_NE(text.find("Call-ID: 299\n---------printFunctionTrace\n"), std::string::npos);
}

TEST(FunctionTrace, OtherThreadsInAscendingOrderThenTheActiveOne)
{
    resetFunctionTrace();
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i) {
        int id = 0;
        std::thread([&] {
            id = threadId();
            FunctionTrace trace("application/worker.cpp", "run");
        }).join();
        ids.push_back(id);
    }
    FunctionTrace trace("application/main.cpp", "main");
    const std::string text = traceText();
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    size_t last = 0;
    for (int id : sorted) {
        const size_t pos = text.find("\n\n +++ Thread: " + std::to_string(id) + " \n\n");
        ASSERT_NE(pos, std::string::npos);
        EXPECT_GT(pos, last);
        last = pos;
    }
    const size_t active = text.find(activeBanner(threadId()));
    ASSERT_NE(active, std::string::npos);
    EXPECT_GT(active, last);
    EXPECT_NE(text.find("main (application/main.cpp) Call-ID: 3\n", active), std::string::npos);

    // A thread whose entries were all overwritten gets no section.
    for (int i = 0; i < 256; ++i)
        FunctionTrace step("application/main.cpp", "step");
    const std::string later = traceText();
    for (int id : ids)
        EXPECT_EQ(later.find("Thread: " + std::to_string(id)), std::string::npos);
}

TEST(FunctionTrace, CallingThreadWithoutEntriesPrintsNoActiveSection)
{
    resetFunctionTrace();
    std::thread([] { FunctionTrace trace("application/worker.cpp", "run"); }).join();
    const std::string text = traceText();
    EXPECT_EQ(text.find("ACTIVE"), std::string::npos);
    EXPECT_NE(text.find("+++ Thread: "), std::string::npos);
}

// Many threads open scopes at once while the crash path reads the ring:
// every scope writes one of the 256 slots, the count stays 256, and the
// printer never reads outside the ring.
TEST(FunctionTrace, RingStaysInRangeUnderThreads)
{
    resetFunctionTrace();
    std::atomic<bool> stop{false};
    const int devNull = open("/dev/null", O_WRONLY);
    std::thread printer([&] {
        while (!stop)
            printFunctionTrace(devNull);
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t) {
        workers.emplace_back([] {
            for (int i = 0; i < 5000; ++i)
                nested(3);
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    stop = true;
    printer.join();
    close(devNull);
    const std::string text = traceText();
    EXPECT_EQ(entryLines(text), 256);
    std::set<long> callIds;
    const std::string marker = "Call-ID: ";
    for (size_t pos = 0; (pos = text.find(marker, pos)) != std::string::npos; ++pos)
        callIds.insert(std::strtol(text.c_str() + pos + marker.size(), nullptr, 10));
    EXPECT_GE(callIds.size(), 200u); // concurrent scopes may share a slot
    // Nesting of all threads shares one depth counter; it returns to zero.
    resetFunctionTrace();
    nested(1);
    EXPECT_NE(traceText().find("\nnested (application/test.cpp) Call-ID: 0\n"), std::string::npos);
}

namespace {

struct CrashRun
{
    int status;
    std::string output;
    std::string crashLog;
    bool hookRan;
};

void writeMarker()
{
    const int fd = open("hook-ran", O_WRONLY | O_CREAT, 0644);
    if (fd >= 0)
        close(fd);
}

void crashAgainInHook()
{
    raise(SIGSEGV);
}

// Waits for the child at most `seconds`; a child still running then is
// killed and counts as hung (-1000).
int waitForChild(pid_t pid, int seconds)
{
    int status = 0;
    for (int i = 0; i < seconds * 100; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1000;
}

// Runs `crash` in a child process that works in <tmp>/app/bin, so the crash
// log lands in <tmp>/configfs, as on the device.
CrashRun runCrashingChild(void (*crash)(), bool crashInHook = false)
{
    const TempFolder folder;
    const std::string &root = folder.dir();
    fs::create_directories(root + "/app/bin");
    fs::create_directories(root + "/configfs");
    const std::string output = root + "/stdout.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir((root + "/app/bin").c_str()) != 0)
            _exit(99);
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDOUT_FILENO);
        resetFunctionTrace();
        installCrashHandlers();
        setCrashHook(crashInHook ? crashAgainInHook : writeMarker);
        FunctionTrace outer("application/instruments.cpp", "onVSync");
        FunctionTrace inner("instrumentview/barview.cpp", "paint");
        crash();
        _exit(98);
    }
    CrashRun run;
    run.status = waitForChild(pid, 10);
    run.output = readFile(output);
    run.crashLog = readFile(root + "/configfs/crashlog.txt");
    run.hookRan = fs::exists(root + "/app/bin/hook-ran");
    return run;
}

// A store to a page without access: a real fault, which the sanitizers'
// null-pointer checks do not turn into a report of their own.
void segmentationFault()
{
    void *page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int *>(page) = 1;
}

// Destroyed at exit like the program's own waiter locks.
std::mutex waitMutex;
std::condition_variable neverSignalled;

// Another thread waits on a static condition variable for good: the crash
// must not run the static destructors, whose destruction of that variable
// would wait for the waiter for ever.
void segmentationFaultBesideAWaiter()
{
    std::atomic<bool> waiting{false};
    std::thread([&] {
        std::unique_lock<std::mutex> lock(waitMutex);
        waiting = true;
        neverSignalled.wait(lock, [] { return false; });
    }).detach();
    while (!waiting)
        usleep(1000);
    // The waiter set the flag holding the mutex, and lets it go only as it
    // begins to wait: once the mutex is free again, it waits.
    {
        const std::lock_guard<std::mutex> waiterWaits(waitMutex);
    }
    segmentationFault();
}

void floatingPointException()
{
    raise(SIGFPE);
}

void busError()
{
    raise(SIGBUS);
}

void illegalInstruction()
{
    raise(SIGILL);
}

} // namespace

TEST(CrashLog, RealSegmentationFaultWritesTheLogAndEndsWithStatusOne)
{
    const CrashRun run = runCrashingChild(segmentationFault);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output.rfind("\n********* segmentation fault *********\n", 0), 0u);
    EXPECT_EQ(run.crashLog.rfind("\n\n printFunctionTrace---------\n", 0), 0u);
    EXPECT_NE(run.crashLog.find("ACTIVE Thread: "), std::string::npos);
    EXPECT_NE(run.crashLog.find("onVSync (application/instruments.cpp) Call-ID: 0\n"
                                "  paint (instrumentview/barview.cpp) Call-ID: 1\n"),
              std::string::npos);
    EXPECT_NE(run.output.find(run.crashLog), std::string::npos);
    EXPECT_TRUE(run.hookRan);
}

TEST(CrashLog, ACrashEndsWhileAnotherThreadWaitsOnAStaticConditionVariable)
{
    const CrashRun run = runCrashingChild(segmentationFaultBesideAWaiter);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.hookRan);
}

TEST(CrashLog, OtherCrashSignalsAreCrashesToo)
{
    const struct
    {
        void (*crash)();
        const char *banner;
    } cases[] = {
        {floatingPointException, "\n********* floating point exception *********\n"},
        {busError, "\n********* bus error *********\n"},
        {illegalInstruction, "\n********* illegal instruction *********\n"},
    };
    for (const auto &c : cases) {
        const CrashRun run = runCrashingChild(c.crash);
        EXPECT_EQ(run.status, 1) << c.banner;
        EXPECT_EQ(run.output.rfind(c.banner, 0), 0u) << run.output;
        EXPECT_EQ(run.crashLog.rfind("\n\n printFunctionTrace---------\n", 0), 0u);
    }
}

TEST(CrashLog, SecondCrashPrintsTheTraceOnceAndStillEndsWithStatusOne)
{
    const CrashRun run = runCrashingChild(segmentationFault, true);
    EXPECT_EQ(run.status, 1);
    size_t banners = 0;
    for (size_t pos = 0; (pos = run.output.find("segmentation fault", pos)) != std::string::npos;
         ++pos)
        ++banners;
    EXPECT_EQ(banners, 2u);
    size_t traces = 0;
    for (size_t pos = 0; (pos = run.output.find("printFunctionTrace-----", pos)) != std::string::npos;
         ++pos)
        ++traces;
    EXPECT_EQ(traces, 1u);
    EXPECT_EQ(run.crashLog.rfind("\n\n printFunctionTrace---------\n", 0), 0u);
}

TEST(CrashLog, UnwritableLogFolderStillEndsWithStatusOne)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir("/") != 0)
            _exit(97);
        installCrashHandlers();
        const int fd = open("/dev/null", O_WRONLY);
        dup2(fd, STDOUT_FILENO);
        segmentationFault();
        _exit(98);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}
