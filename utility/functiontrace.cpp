#include "utility/functiontrace.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const int ringSize = 256;

// Fields are relaxed atomics: plain stores on the target, but defined
// behaviour when two threads share a slot or the crash path reads a slot
// that is being written.
struct TraceEntry
{
    std::atomic<const char *> sourcePath{nullptr};
    std::atomic<const char *> functionName{nullptr};
    std::atomic<int> threadId{0};
    std::atomic<int> callId{0};
    std::atomic<int> depth{0};
};

TraceEntry traceRing[ringSize];
// The call id also names the slot (modulo 256), so a scope always writes a
// slot in range whatever other threads do at the same moment.
std::atomic<unsigned> traceCallId{0};
std::atomic<int> traceWriteIndex{0};
std::atomic<int> traceCount{0};
std::atomic<int> traceDepth{0};
std::atomic<bool> tracePrinted{false};
void (*volatile crashHook)() = nullptr;

const char crashLogPath[] = "../../configfs/crashlog.txt";

// The kernel's thread id, cached per thread; a forked child is a new
// thread and forgets the id of the thread it was forked from.
thread_local int cachedThreadId = 0;

void forgetThreadId()
{
    cachedThreadId = 0;
}

const int forkHandlerInstalled = pthread_atfork(nullptr, nullptr, forgetThreadId);

int currentThreadId()
{
    if (!cachedThreadId)
        cachedThreadId = int(syscall(SYS_gettid));
    return cachedThreadId;
}

// Fixed text buffer for the crash path: no allocation, no stdio.
class TextOut
{
public:
    explicit TextOut(int fd) : m_fd(fd) {}
    ~TextOut() { flush(); }

    void text(const char *s)
    {
        if (!s)
            s = "(null)";
        while (*s)
            put(*s++);
    }

    void number(int value)
    {
        char digits[12];
        int n = 0;
        unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
        do {
            digits[n++] = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        if (value < 0)
            put('-');
        while (n)
            put(digits[--n]);
    }

    void flush()
    {
        size_t done = 0;
        while (done < m_used) {
            ssize_t n = ::write(m_fd, m_buffer + done, m_used - done);
            if (n <= 0)
                break;
            done += size_t(n);
        }
        m_used = 0;
    }

private:
    void put(char c)
    {
        if (m_used == sizeof(m_buffer))
            flush();
        m_buffer[m_used++] = c;
    }

    int m_fd;
    size_t m_used = 0;
    char m_buffer[1024];
};

struct Snapshot
{
    const char *sourcePath;
    const char *functionName;
    int threadId;
    int callId;
    int depth;
};

// The crash path must not allocate: the copy of the ring lives here.
Snapshot snapshot[ringSize];
int threadIds[ringSize];

void printEntries(TextOut &out, int count, int threadId)
{
    for (int i = 0; i < count; ++i) {
        const Snapshot &e = snapshot[i];
        if (e.threadId != threadId)
            continue;
        for (int d = 0; d < e.depth; ++d)
            out.text("  ");
        out.text(e.functionName);
        out.text(" (");
        out.text(e.sourcePath);
        out.text(") Call-ID: ");
        out.number(e.callId);
        out.text("\n");
    }
}

std::atomic<int> crashNesting{0};

void crash(const char *banner)
{
    const bool nested = crashNesting.fetch_add(1) > 0;
    TextOut(STDOUT_FILENO).text(banner);
    printFunctionTraceOnce();
    writeCrashLog();
    // The hook runs once: a crash inside it must not loop.
    if (void (*hook)() = nested ? nullptr : crashHook)
        hook();
    // Never exit(): its static destructors would run while the other threads
    // go on using those objects (a thread waiting on a destroyed condition
    // variable hangs the end for good, a running one touches freed memory).
    // What the exit handler does at a crash is the hook's.
    _exit(1);
}

} // namespace

FunctionTrace::FunctionTrace(const char *sourcePath, const char *functionName)
{
    const unsigned callId = traceCallId.fetch_add(1, std::memory_order_relaxed);
    TraceEntry &e = traceRing[callId % ringSize];
    e.sourcePath.store(sourcePath, std::memory_order_relaxed);
    e.functionName.store(functionName, std::memory_order_relaxed);
    e.threadId.store(currentThreadId(), std::memory_order_relaxed);
    e.callId.store(int(callId), std::memory_order_relaxed);
    e.depth.store(traceDepth.fetch_add(1, std::memory_order_relaxed), std::memory_order_relaxed);
    traceWriteIndex.store(int((callId + 1) % ringSize), std::memory_order_relaxed);
    if (traceCount.load(std::memory_order_relaxed) < ringSize)
        traceCount.store(callId + 1 < unsigned(ringSize) ? int(callId + 1) : ringSize,
                         std::memory_order_relaxed);
}

FunctionTrace::~FunctionTrace()
{
    traceDepth.fetch_sub(1, std::memory_order_relaxed);
}

void printFunctionTrace(int fd)
{
    TextOut out(fd);
    out.text("\n\n printFunctionTrace---------\n");
    const int count = traceCount.load(std::memory_order_relaxed);
    const int writeIndex = traceWriteIndex.load(std::memory_order_relaxed);
    int oldest = writeIndex - count;
    if (oldest < 0)
        oldest += ringSize;
    int threads = 0;
    for (int i = 0; i < count; ++i) {
        const TraceEntry &e = traceRing[(oldest + i) % ringSize];
        Snapshot &s = snapshot[i];
        s.sourcePath = e.sourcePath.load(std::memory_order_relaxed);
        s.functionName = e.functionName.load(std::memory_order_relaxed);
        s.threadId = e.threadId.load(std::memory_order_relaxed);
        s.callId = e.callId.load(std::memory_order_relaxed);
        s.depth = e.depth.load(std::memory_order_relaxed);
        // Distinct thread ids in ascending order (insertion sort, no allocation).
        int pos = 0;
        while (pos < threads && threadIds[pos] < s.threadId)
            ++pos;
        if (pos < threads && threadIds[pos] == s.threadId)
            continue;
        for (int k = threads; k > pos; --k)
            threadIds[k] = threadIds[k - 1];
        threadIds[pos] = s.threadId;
        ++threads;
    }
    const int self = currentThreadId();
    bool selfSeen = false;
    for (int t = 0; t < threads; ++t) {
        if (threadIds[t] == self) {
            selfSeen = true;
            continue;
        }
        out.text("\n\n +++ Thread: ");
        out.number(threadIds[t]);
        out.text(" \n\n");
        printEntries(out, count, threadIds[t]);
    }
    if (selfSeen) {
        out.text("\n\n ------------- ACTIVE Thread: ");
        out.number(self);
        out.text(" -------------- \n\n");
        printEntries(out, count, self);
    }
    out.text("---------printFunctionTrace\n");
}

void printFunctionTraceOnce()
{
    if (tracePrinted.exchange(true))
        return;
    printFunctionTrace(STDOUT_FILENO);
}

void writeCrashLog()
{
    int fd = ::open(crashLogPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    printFunctionTrace(fd);
    ::close(fd);
}

void segmentationFaultHandler(int)
{
    crash("\n********* segmentation fault *********\n");
}

void floatingPointExceptionHandler(int)
{
    crash("\n********* floating point exception *********\n");
}

void busErrorHandler(int)
{
    crash("\n********* bus error *********\n");
}

void illegalInstructionHandler(int)
{
    crash("\n********* illegal instruction *********\n");
}

void installCrashHandlers()
{
    static const struct
    {
        int signalNumber;
        void (*handler)(int);
    } crashSignals[] = {
        {SIGSEGV, segmentationFaultHandler},
        {SIGFPE, floatingPointExceptionHandler},
        {SIGBUS, busErrorHandler},
        {SIGILL, illegalInstructionHandler},
    };
    for (const auto &entry : crashSignals) {
        struct sigaction action;
        std::memset(&action, 0, sizeof(action));
        action.sa_handler = entry.handler;
        sigemptyset(&action.sa_mask);
        // A crash inside the handler or the exit handlers runs it again.
        action.sa_flags = SA_NODEFER;
        sigaction(entry.signalNumber, &action, nullptr);
    }
}

void setCrashHook(void (*hook)())
{
    crashHook = hook;
}

void resetFunctionTrace()
{
    for (TraceEntry &e : traceRing) {
        e.sourcePath.store(nullptr, std::memory_order_relaxed);
        e.functionName.store(nullptr, std::memory_order_relaxed);
        e.threadId.store(0, std::memory_order_relaxed);
        e.callId.store(0, std::memory_order_relaxed);
        e.depth.store(0, std::memory_order_relaxed);
    }
    traceCallId.store(0);
    traceWriteIndex.store(0);
    traceCount.store(0);
    traceDepth.store(0);
    tracePrinted.store(false);
    crashNesting.store(0);
}
