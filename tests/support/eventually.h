#ifndef TESTS_SUPPORT_EVENTUALLY_H
#define TESTS_SUPPORT_EVENTUALLY_H

#include <QElapsedTimer>
#include <QThread>

#include <functional>

// Waits (at most 5 s, or `limitMs`) until `condition` holds: threads are
// observed, never timed. Between looks the processor is given up, for
// `pauseMs` where a look is costly or the observed work needs the
// processor more than the test does.
inline bool eventually(const std::function<bool()> &condition, qint64 limitMs = 5000, unsigned long pauseMs = 0)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > limitMs)
            return false;
        if (pauseMs > 0)
            QThread::msleep(pauseMs);
        else
            QThread::yieldCurrentThread();
    }
    return true;
}

// How long a test of a running program (a child process, a server, a
// console) waits for a state it needs: on a busy two-core machine under the
// sanitizers such a program may fall seconds behind.
inline constexpr double programStateSeconds = 60;

// Waits until the running program shows `condition`, looking every 50 ms,
// at most `seconds`: the test is as fast as the program, and a loaded
// machine makes it slower, never failing.
inline bool waitFor(const std::function<bool()> &condition, double seconds = programStateSeconds)
{
    return eventually(condition, qint64(seconds * 1000), 50);
}

#endif
