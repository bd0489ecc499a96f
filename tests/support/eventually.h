#ifndef TESTS_SUPPORT_EVENTUALLY_H
#define TESTS_SUPPORT_EVENTUALLY_H

#include <QElapsedTimer>
#include <QThread>

#include <functional>

// Waits (at most 5 s, or `limitMs`) until `condition` holds: threads are
// observed, never timed.
inline bool eventually(const std::function<bool()> &condition, qint64 limitMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > limitMs)
            return false;
        QThread::yieldCurrentThread();
    }
    return true;
}

#endif
