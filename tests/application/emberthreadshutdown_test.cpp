#include "application/threadcontainer.h"
#include "application/workerthreads.h"

#include "remotecontrol/emberclient.h"
#include "remotecontrol/emberthread.h"

#include "support/eventually.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>

namespace {

// Shutdown does not wait out the client's waits of a second and more: in
// its start delay, and once connected to a console, idling against it (it
// waits two seconds after connecting, then reads in waits of five).
TEST(EmberThreadShutdown, StopAndDeleteEndsTheClientWithinItsWaitSlices)
{
    const struct
    {
        int runMs;
        bool host;
    } cases[] = {{0, false}, {300, false}, {0, true}};
    QTcpServer console;
    ASSERT_TRUE(console.listen(QHostAddress::LocalHost));
    for (const auto &c : cases) {
        emberInit();
        if (c.host)
            emberSetHost("127.0.0.1", console.serverPort());
        ThreadContainer threads;
        threads.emberThread = new EmberThread;
        threads.emberThread->start();
        QThread::msleep(unsigned(c.runMs));
        if (c.host) {
            ASSERT_TRUE(console.waitForNewConnection(int(programStateSeconds * 1000)));
        }
        QElapsedTimer timer;
        timer.start();
        threads.stopAndDelete();
        EXPECT_LT(timer.elapsed(), 500) << c.runMs;
        EXPECT_EQ(threads.emberThread, nullptr);
        emberAsyncClose();
    }
    // The stops released the blank waiters for good, as a program's end
    // does: a later test waits for blanks again.
    rearmVsyncWaiters();
}

} // namespace
