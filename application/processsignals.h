#ifndef APPLICATION_PROCESSSIGNALS_H
#define APPLICATION_PROCESSSIGNALS_H

// The signal handlers of the program. Crashes (SIGSEGV, SIGFPE, SIGBUS,
// SIGILL) print the function trace, write the crash log, do the exit
// handler's work and end with status 1 without running static destructors
// under the threads that still work; SIGABRT ends with status 1. SIGTERM, SIGQUIT and SIGINT ask for
// an orderly end with status 0: the handler only writes the signal number
// into a pipe, and the GUI thread, which watches the pipe once the event
// loop runs, quits the loop, so shutdown stops every thread before the exit
// handler runs. A second such signal while the first is still being served
// ends the process at once with status 0 (after the exit handler's line and
// the watchdog's close), so no end can hang.
class ProcessSignals
{
public:
    // Installs every handler, in the order of the table; on the first that
    // cannot be installed it ends the program with its fatal message.
    static void install();
    // Once the application object exists: a termination signal, also one
    // that came before, ends the event loop.
    static void watchTermination();
    // Registered for SIGTERM, SIGQUIT and SIGINT.
    static void exitSignalHandler(int signalNumber);
    static void abortSignalHandler(int signalNumber);
};

#endif
