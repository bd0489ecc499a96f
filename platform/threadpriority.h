#ifndef PLATFORM_THREADPRIORITY_H
#define PLATFORM_THREADPRIORITY_H

// Scheduling of the calling thread. The real board runs the GUI thread with
// the real-time FIFO policy; the simulated board never does (a PC must not
// be starved by a busy frame loop), so there these calls change nothing and
// return false.
class ThreadPriority
{
public:
    // FIFO policy with `priority`; the current parameters are read first and
    // only the priority is replaced.
    static bool setRealTime(int priority);
    // Back to the normal time-sharing policy, priority 0.
    static bool setNormal();
};

#endif
