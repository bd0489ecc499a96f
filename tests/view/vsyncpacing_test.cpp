/*
 * Checks that the hardware update thread does one board update per vertical blank of a simulated
 * frame buffer whose blanks come only when the test ticks it. SetUp connects the screen in manual
 * vsync mode and rearms the vsync waiter counts. The test starts the blank thread and the hardware
 * update thread, waits until each is parked on a blank, then ticks three times and expects one
 * step per tick. TearDown must stop the blank thread before the other threads, ticking it out of
 * its wait.
 */
#include "support/connectedscreenfixture.h"

#include "application/coreservices.h"
#include "application/hardwareupdatethread.h"
#include "application/threadcontainer.h"
#include "application/vsyncthread.h"
#include "application/workerthreads.h"
#include "view/linuxfbdev.h"
#include "support/eventually.h"

#include <atomic>

namespace {

// The worker threads on the simulated /dev/fb0 with a manual vertical blank.
class VsyncPacingTest : public ConnectedScreenFixture
{
protected:
    void SetUp() override
    {
        ConnectedScreenFixture::SetUp();
        connectScreen("fb.vsync=manual\n");
        rearmVsyncWaiters();
    }

    void TearDown() override
    {
        if (vsyncThread) {
            // The blank thread waits in the device until one more blank;
            // a manual board gives it only when ticked.
            vsyncThread->m_stopRequested = true;
            // Each tick releases the blank the thread is blocked on, so it can see the stop
            // request; the loop goes on until wait(1) reports that the thread has ended.
            while (!vsyncThread->wait(1))
                framebuffer()->tick();
        }
        m_threads.stopAndDelete();
        delete vsyncThread;
        vsyncThread = nullptr;
        rearmVsyncWaiters();
        ConnectedScreenFixture::TearDown();
    }

    ThreadContainer m_threads;
};

} // namespace

TEST_F(VsyncPacingTest, TheHardwareUpdateFollowsTheFrameBuffersBlanks)
{
    std::atomic<int> steps{0};
    coreServices().updateBoards = [&] { ++steps; };
    vsyncThread = new VsyncThread;
    vsyncThread->start();
    m_threads.hardwareUpdateThread = new HardwareUpdateThread;
    m_threads.hardwareUpdateThread->start();
    SimFramebuffer *device = framebuffer();
    // Both threads must be parked before the first tick, or a tick could pass with no one waiting
    // and the step count would fall behind the blank count.
    ASSERT_TRUE(eventually([&] { return device->waiters() == 1 && vsyncWaiters() == 1; }));
    for (int blank = 1; blank <= 3; ++blank) {
        const int64_t waits = vsyncWaitsBegun();
        device->tick();
        // One tick must wake exactly one wait: the begun count grows by one and both threads are
        // back waiting, so after blank n there are n steps.
        ASSERT_TRUE(eventually([&] { return vsyncWaitsBegun() == waits + 1 && vsyncWaiters() == 1 && device->waiters() == 1; }));
        EXPECT_EQ(steps, blank);
    }
    EXPECT_EQ(device->vsyncCount(), 3u);
}
