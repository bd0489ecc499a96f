#include "platform/simboardfixture.h"

#include "application/coreservices.h"
#include "application/displayservices.h"
#include "application/hardwareupdatethread.h"
#include "application/threadcontainer.h"
#include "application/vsyncthread.h"
#include "application/workerthreads.h"
#include "view/linuxfbdev.h"

#include <QElapsedTimer>

#include <atomic>
#include <functional>

#include <sys/mman.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

bool eventually(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 5000)
            return false;
        QThread::yieldCurrentThread();
    }
    return true;
}

// The worker threads on the simulated /dev/fb0 with a manual vertical blank.
class VsyncPacingTest : public SimBoardFixture
{
protected:
    void SetUp() override
    {
        SimBoardFixture::SetUp();
        writeKnobs("fb.vsync=manual\n");
        screenRotation = 2;
        screenWidth = appWidth = 480;
        screenHeight = appHeight = 272;
        vramSize = 0xff000;
        m_screen = new LinuxFbDev(0);
        CaptureStdout();
        const bool connected = m_screen->connect(QString());
        GetCapturedStdout();
        ASSERT_TRUE(connected);
        coreServices() = CoreServices();
        rearmVsyncWaiters();
        connectDisplayServices();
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
        m_threads.stopAndDelete();
        delete vsyncThread;
        vsyncThread = nullptr;
        rearmVsyncWaiters();
        coreServices() = CoreServices();
        m_screen->disconnect();
        if (framebufferBase)
            munmap(framebufferBase, framebufferMappedBytes);
        framebufferBase = nullptr;
        framebufferMappedBytes = 0;
        for (uint16_t *&page : screenPages)
            page = nullptr;
        offscreenVram = drawBuffer = nextDrawBuffer = shownBuffer = nullptr;
        linuxFbScreen = nullptr;
        delete m_screen;
        SimBoardFixture::TearDown();
    }

    LinuxFbDev *m_screen = nullptr;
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
    ASSERT_TRUE(eventually([&] { return device->waiters() == 1 && vsyncWaiters() == 1; }));
    for (int blank = 1; blank <= 3; ++blank) {
        const int64_t waits = vsyncWaitsBegun();
        device->tick();
        ASSERT_TRUE(eventually([&] { return vsyncWaitsBegun() == waits + 1 && vsyncWaiters() == 1; }));
        EXPECT_EQ(steps, blank);
    }
    EXPECT_EQ(device->vsyncCount(), 3u);
}
