/*
 * Prints each distinct warning line once, remembering the lines in a mutex-guarded set that
 * forgetSaidWarnings empties.
 */
#include "utility/warnonce.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <cstdio>

namespace {

QMutex saidMutex;
QSet<QByteArray> said;
bool keptBack = false;

} // namespace

void warnOnce(const QByteArray &line)
{
    QMutexLocker locker(&saidMutex);
    if (said.contains(line))
        return;
    // Once the set is full, new lines are neither stored nor printed; the notice is printed only
    // for the first of them.
    if (said.size() >= maxSaidWarnings) {
        if (!keptBack)
            std::printf("further warnings kept back until the screen is rebuilt\n");
        keptBack = true;
    } else {
        said.insert(line);
        std::printf("%s\n", line.constData());
    }
    std::fflush(stdout);
}

void forgetSaidWarnings()
{
    QMutexLocker locker(&saidMutex);
    said.clear();
    keptBack = false;
}
