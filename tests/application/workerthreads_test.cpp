#include "application/fpgaservices.h"
#include "application/hardwareservices.h"
#include "application/hardwareupdatethread.h"
#include "application/instrumentservices.h"
#include "application/instrumentsupdatethread.h"
#include "application/threadcontainer.h"
#include "application/vsyncthread.h"
#include "application/workerthreads.h"
#include "support/corefixture.h"
#include "support/eventually.h"

#include <QSemaphore>

#include <functional>
#include <mutex>
#include <thread>

namespace {

// The display's vertical blank, given by the test one tick at a time.
class ScriptedBlanks
{
public:
    void tick() { m_ticks.release(); }
    void wait()
    {
        ++m_waits;
        while (!m_ticks.tryAcquire(1, 10)) {
            if (vsyncThread && vsyncThread->m_stopRequested)
                return;
        }
    }
    // Blanks the vertical-blank thread has fully handled.
    int handled() const { return m_waits - 1; }

private:
    QSemaphore m_ticks;
    std::atomic<int> m_waits{0};
};

// Whether another thread finds hardwareMutex taken right now.
bool hardwareMutexTakenElsewhere()
{
    bool taken = false;
    std::thread other([&taken] {
        taken = !hardwareMutex().try_lock();
        if (!taken)
            hardwareMutex().unlock();
    });
    other.join();
    return taken;
}

// Whether the calling thread holds hardwareMutex: it can take it once more
// and, having let that go again, another thread finds it still taken. One
// thread asks at a time, so that no asking thread's look takes the mutex
// from under another one's.
bool hardwareMutexHeldHere()
{
    static std::mutex asking;
    const std::lock_guard<std::mutex> turn(asking);
    if (!hardwareMutex().try_lock())
        return false;
    hardwareMutex().unlock();
    return hardwareMutexTakenElsewhere();
}

class WorkerThreadsTest : public CoreFixture
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        rearmVsyncWaiters();
        m_screen.m_onWaitForVSync = [this] { m_blanks.wait(); };
        vsyncThread = new VsyncThread;
        vsyncThread->start();
        ASSERT_TRUE(eventually([this] { return m_blanks.handled() == 0; }));
    }

    void TearDown() override
    {
        m_threads.stopAndDelete();
        delete vsyncThread;
        vsyncThread = nullptr;
        rearmVsyncWaiters();
        CoreFixture::TearDown();
    }

    // One blank, after which the update threads are waiting again.
    void blank(int waiters)
    {
        const int before = m_blanks.handled();
        const int64_t waits = vsyncWaitsBegun();
        m_blanks.tick();
        ASSERT_TRUE(eventually([&] { return m_blanks.handled() == before + 1; }));
        // Each update thread begins its next wait only after its work.
        ASSERT_TRUE(eventually([&] { return vsyncWaitsBegun() == waits + waiters && vsyncWaiters() == waiters; }));
    }

    void startUpdateThreads()
    {
        m_threads.hardwareUpdateThread = new HardwareUpdateThread;
        m_threads.instrumentsUpdateThread = new InstrumentsUpdateThread;
        m_threads.hardwareUpdateThread->start();
        m_threads.instrumentsUpdateThread->start();
        ASSERT_TRUE(eventually([] { return vsyncWaiters() == 2; }));
    }

    // The per-frame steps of the subsystems, counted, and those of them
    // taken while their thread did not hold hardwareMutex.
    struct HardwareSteps : HardwareServices
    {
        void updateTemperatureFilter() override { ++m_temperature; }
        void updateBoards() override
        {
            m_unguarded += !hardwareMutexHeldHere();
            ++m_boards;
        }
        void pollTouchGestures() override { ++m_touch; }
        std::atomic<int> m_temperature{0};
        std::atomic<int> m_boards{0};
        std::atomic<int> m_touch{0};
        std::atomic<int> m_unguarded{0};
    };
    struct FpgaSteps : FpgaServices
    {
        void updateStatus() override { ++m_status; }
        std::atomic<int> m_status{0};
    };
    struct InstrumentSteps : InstrumentServices
    {
        void updateInstrumentsInThread() override
        {
            m_unguarded += !hardwareMutexHeldHere();
            ++m_work;
        }
        std::atomic<int> m_work{0};
        std::atomic<int> m_unguarded{0};
    };

    ScriptedBlanks m_blanks;
    ThreadContainer m_threads;
    HardwareSteps m_hardware;
    FpgaSteps m_fpga;
    InstrumentSteps m_instruments;
};

} // namespace

TEST_F(WorkerThreadsTest, BlanksWithoutANewFrameCountAsLostFrames)
{
    lostFrames = 0;
    vsyncFlag = 0; // a frame starts
    blank(0);
    EXPECT_EQ(lostFrames, 0);
    EXPECT_EQ(vsyncFlag, 1);
    blank(0);
    blank(0);
    EXPECT_EQ(lostFrames, 2);
}

TEST_F(WorkerThreadsTest, UpdateThreadsRunOncePerBlankAndRespectMenuMode)
{
    const std::atomic<int> &temperature = m_hardware.m_temperature;
    const std::atomic<int> &boards = m_hardware.m_boards;
    const std::atomic<int> &touch = m_hardware.m_touch;
    const std::atomic<int> &fpga = m_fpga.m_status;
    const std::atomic<int> &instruments = m_instruments.m_work;
    HardwareServices::install(&m_hardware);
    FpgaServices::install(&m_fpga);
    InstrumentServices::install(&m_instruments);
    startUpdateThreads();
    EXPECT_EQ(boards, 0) << "nothing before the first blank";
    for (int i = 0; i < 3; ++i)
        blank(2);
    EXPECT_EQ(temperature, 3);
    EXPECT_EQ(boards, 3);
    EXPECT_EQ(fpga, 3);
    EXPECT_EQ(touch, 3);
    EXPECT_EQ(instruments, 3);

    m_app->showNewMenu(true);
    blank(2);
    EXPECT_EQ(temperature, 4);
    EXPECT_EQ(boards, 4);
    EXPECT_EQ(touch, 4);
    EXPECT_EQ(fpga, 3) << "no FPGA status exchange while the menu is open";
    EXPECT_EQ(instruments, 3) << "no instrument work while the menu is open";
}

TEST_F(WorkerThreadsTest, TheHardwareMutexKeepsTheUpdateThreadsOut)
{
    const std::atomic<int> &boards = m_hardware.m_boards;
    const std::atomic<int> &instruments = m_instruments.m_work;
    HardwareServices::install(&m_hardware);
    InstrumentServices::install(&m_instruments);
    startUpdateThreads();
    {
        HardwareLocker rebuild;
        m_blanks.tick();
        // Both threads have left the wait and now stand at the mutex.
        ASSERT_TRUE(eventually([] { return vsyncWaiters() == 0; }));
        EXPECT_EQ(boards, 0);
        EXPECT_EQ(instruments, 0);
    }
    ASSERT_TRUE(eventually([&] { return boards == 1 && instruments == 1; }));
    // Each step held the mutex itself, so none can have run while the
    // rebuild held it, however the threads were scheduled.
    EXPECT_EQ(m_hardware.m_unguarded, 0);
    EXPECT_EQ(m_instruments.m_unguarded, 0);
}

// From the program's start, before any thread object exists: a locker
// always holds the mutex, also when its owner takes it again.
TEST(HardwareLockerTest, LocksBeforeAnythingIsSetUp)
{
    {
        HardwareLocker outer;
        EXPECT_TRUE(hardwareMutexTakenElsewhere());
        {
            HardwareLocker inner;
            EXPECT_TRUE(hardwareMutexTakenElsewhere());
        }
        EXPECT_TRUE(hardwareMutexTakenElsewhere());
    }
    EXPECT_FALSE(hardwareMutexTakenElsewhere());
}

TEST_F(WorkerThreadsTest, ShutdownReleasesThreadsWaitingForABlankThatNeverComes)
{
    startUpdateThreads();
    m_threads.stopAndDelete();
    EXPECT_EQ(m_threads.hardwareUpdateThread, nullptr);
    EXPECT_EQ(m_threads.instrumentsUpdateThread, nullptr);
    EXPECT_TRUE(vsyncThread->isFinished());
}

// The container's destructor stops again what shutdown stopped: once the
// blank waiters are armed again (a test's next program), that stop leaves a
// wait for a blank waiting for the display's, never released at once.
TEST_F(WorkerThreadsTest, AStopOfStoppedThreadsLeavesTheBlankWaitsArmed)
{
    startUpdateThreads();
    m_threads.stopAndDelete();
    delete vsyncThread;
    vsyncThread = nullptr;
    rearmVsyncWaiters();
    m_threads.stopAndDelete();
    int displayWaits = 0;
    m_screen.m_onWaitForVSync = [&] { ++displayWaits; };
    vsyncWait(nullptr);
    EXPECT_EQ(displayWaits, 1);
}
