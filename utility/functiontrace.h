#ifndef UTILITY_FUNCTIONTRACE_H
#define UTILITY_FUNCTIONTRACE_H

// Scope object opened at the top of every substantial function: it records
// the function's entry in a process-wide ring of the last 256 entries, which
// the crash handlers print grouped by thread. Both texts must be literals.
// No lock, no allocation, no formatting on this path.
class FunctionTrace
{
public:
    FunctionTrace(const char *sourcePath, const char *functionName);
    ~FunctionTrace();
    FunctionTrace(const FunctionTrace &) = delete;
    FunctionTrace &operator=(const FunctionTrace &) = delete;
};

// Writes the ring as text to a file descriptor (standard output or an open
// file) with write() only, so that a signal handler may call it.
void printFunctionTrace(int fd);
// printFunctionTrace on standard output, once per process run.
void printFunctionTraceOnce();
// Rewrites "../../configfs/crashlog.txt" with the trace.
void writeCrashLog();

// Crash handlers: banner, trace once on standard output, crash log, the
// crash hook (the exit handler's work), then _exit with status 1: no static
// destructor runs under the threads that are still working.
void segmentationFaultHandler(int signalNumber);
void floatingPointExceptionHandler(int signalNumber);
void busErrorHandler(int signalNumber);
void illegalInstructionHandler(int signalNumber);
// Installs the four crash handlers above for SIGSEGV, SIGFPE, SIGBUS, SIGILL.
void installCrashHandlers();
// Run by the crash handlers before the exit, once; must be
// async-signal-safe. The application installs its exit handler's crash
// form here (the watchdog's close and the handler's line).
void setCrashHook(void (*hook)());

// Test access to the ring: forgets every entry and the printed-once flag.
void resetFunctionTrace();

#endif
