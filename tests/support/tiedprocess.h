#ifndef TESTS_SUPPORT_TIEDPROCESS_H
#define TESTS_SUPPORT_TIEDPROCESS_H

#include "endwithparent.h"

#include <QProcess>

#include <unistd.h>

// A QProcess whose program is killed when the test program ends first, in
// any way (endWithParent). Started and waited for by one thread, as the
// system ties the child to the thread that forked it.
class TiedProcess : public QProcess
{
protected:
    void setupChildProcess() override { endWithParent(m_parent); }

private:
    const pid_t m_parent = getpid();
};

#endif
