#include "support/connectedscreenfixture.h"

#include "application/hardwareservices.h"
#include "application/hardwareupdatethread.h"
#include "application/threadcontainer.h"
#include "application/vsyncthread.h"
#include "application/workerthreads.h"
#include "view/linuxfbdev.h"
#include "support/eventually.h"

#include <atomic>
#include <memory>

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
            while (!vsyncThread->wait(1))
                framebuffer()->tick();
        }
        // The container releases the blank's waiters for good, also as it
        // goes: gone before they are armed again, it leaves them as a
        // fresh program has them for the next test.
        m_threads.reset();
        delete vsyncThread;
        vsyncThread = nullptr;
        rearmVsyncWaiters();
        HardwareServices::install(nullptr);
        ConnectedScreenFixture::TearDown();
    }

    // The hardware-update thread's steps, counted; it outlives the threads.
    struct Boards : HardwareServices
    {
        void updateBoards() override { ++m_steps; }
        std::atomic<int> m_steps{0};
    };

    std::unique_ptr<ThreadContainer> m_threads = std::make_unique<ThreadContainer>();
    Boards m_boards;
};

} // namespace

TEST_F(VsyncPacingTest, TheHardwareUpdateFollowsTheFrameBuffersBlanks)
{
    HardwareServices::install(&m_boards);
    const std::atomic<int> &steps = m_boards.m_steps;
    vsyncThread = new VsyncThread;
    vsyncThread->start();
    m_threads->hardwareUpdateThread = new HardwareUpdateThread;
    m_threads->hardwareUpdateThread->start();
    SimFramebuffer *device = framebuffer();
    ASSERT_TRUE(eventually([&] { return device->waiters() == 1 && vsyncWaiters() == 1; }));
    for (int blank = 1; blank <= 3; ++blank) {
        const int64_t waits = vsyncWaitsBegun();
        device->tick();
        ASSERT_TRUE(eventually([&] { return vsyncWaitsBegun() == waits + 1 && vsyncWaiters() == 1 && device->waiters() == 1; }));
        EXPECT_EQ(steps, blank);
    }
    EXPECT_EQ(device->vsyncCount(), 3u);
}
