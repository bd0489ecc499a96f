/*
 * Tests the touch-sample thread against a host that records the event types it is sent: sample
 * handling, screen rotation mapping, and a thread that cannot open its device. SetUp installs the
 * host and TearDown uninstalls it, so every test's posted events reach only this fixture's host.
 */
#include "support/corefixture.h"

#include "application/tslibthread.h"
#include "hardware/toucheventhost.h"

#include <QEvent>

#include <cstdlib>

namespace {

class TsLibThreadTest : public CoreFixture
{
protected:
    // Counts the touch events the posting routine sends.
    struct Host : TouchEventHost, QObject
    {
        QObject *focusTarget() override { return this; }
        // Offsetting by the index lets event() recover it: the recorded value is the index, so 2
        // and 0 below are indices.
        int eventType(int index) const override { return QEvent::User + 500 + index; }
        bool hasCalibration() const override { return false; }
        QPoint calibrate(const QPoint &raw) const override { return raw; }
        bool isInButtonArea(int, int) const override { return true; }
        bool event(QEvent *e) override
        {
            types.push_back(e->type() - QEvent::User - 500);
            return true;
        }
        std::vector<int> types;
    } m_host;

    void SetUp() override
    {
        CoreFixture::SetUp();
        TouchEventHost::install(&m_host);
    }
    void TearDown() override
    {
        // Uninstalled before teardown so the global registration does not outlive m_host.
        TouchEventHost::install(nullptr);
        CoreFixture::TearDown();
    }
};

// A press held over several samples and its release post one press (type 2)
// and one release (type 0).
TEST_F(TsLibThreadTest, OneTouchPostsOnePressAndOneRelease)
{
    tsLibThread thread;
    const int pressures[] = {0, 80, 90, 95, 70, 0, 0};
    for (int pressure : pressures)
        thread.handleSample(QPoint(10, 20), pressure);
    // The events are posted, not sent, so they reach the host only once delivered here.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_host.types, (std::vector<int>{2, 0}));
    EXPECT_FALSE(thread.isPressed());
}

TEST_F(TsLibThreadTest, SamplesMapByRotation)
{
    EXPECT_EQ(tsLibThread::mapToScreen(10, 20, 0, 480, 272), QPoint(10, 20));
    // With rotation 1 the point becomes (y, 479 - x): (10, 20) gives (20, 469); rotation 2 gives
    // (479 - x, 271 - y).
    EXPECT_EQ(tsLibThread::mapToScreen(10, 20, 1, 480, 272), QPoint(20, 469));
    EXPECT_EQ(tsLibThread::mapToScreen(10, 20, 2, 480, 272), QPoint(469, 251));
    EXPECT_EQ(tsLibThread::mapToScreen(10, 20, 3, 480, 272), QPoint(20, 10));
}

// A device tslib cannot open ends the thread; nothing is posted.
TEST_F(TsLibThreadTest, AMissingDeviceEndsTheThread)
{
    // Set before start so the thread's device open sees the missing path.
    setenv("TSLIB_TSDEVICE", "/nonexistent/touch", 1);
    tsLibThread thread;
    thread.start();
    // Only true if the thread ended within five seconds.
    EXPECT_TRUE(thread.wait(5000));
    unsetenv("TSLIB_TSDEVICE");
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(m_host.types.empty());
}

} // namespace
