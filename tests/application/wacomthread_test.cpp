#include "application/wacomthread.h"
#include "support/corefixture.h"
#include "support/tempboard.h"

#include <QDir>
#include <QFile>

#include <linux/input.h>

#include <cstdlib>

namespace {

WacomThread::TabletEvent abs(int code, int value)
{
    return {0, 0, EV_ABS, uint16_t(code), value};
}

WacomThread::TabletEvent pen(int value)
{
    return {0, 0, EV_KEY, 330, value};
}

class WacomThreadTest : public CoreFixture
{
};

} // namespace

TEST_F(WacomThreadTest, PenPositionsBecomeCanvasPointsAndAPressInPlaceHoldsThem)
{
    WacomThread tablet;
    tablet.m_minX = 100;
    tablet.m_minY = 200;
    tablet.m_scaleX = 0.5f;
    tablet.m_scaleY = 0.25f;
    EXPECT_FALSE(tablet.handleTabletEvent(abs(0, 300)));
    EXPECT_TRUE(tablet.handleTabletEvent(abs(1, 600)));
    EXPECT_EQ(tablet.m_lastX, 100);
    EXPECT_EQ(tablet.m_lastY, 100);

    EXPECT_FALSE(tablet.handleTabletEvent(pen(1)));
    EXPECT_TRUE(tablet.m_pressed);
    // Small moves and moves downwards keep the press in place.
    tablet.handleTabletEvent(abs(0, 310));
    tablet.handleTabletEvent(abs(1, 680));
    EXPECT_TRUE(tablet.m_pressed);
    EXPECT_EQ(tablet.m_lastX, 100);
    // More than 10 pixels sideways ends it; the position is posted.
    tablet.handleTabletEvent(abs(0, 330));
    tablet.handleTabletEvent(abs(1, 680));
    EXPECT_FALSE(tablet.m_pressed);
    EXPECT_EQ(tablet.m_lastX, 115);
    EXPECT_EQ(tablet.m_lastY, 120);
    // Points on the used area's edge (0) are not posted.
    tablet.handleTabletEvent(abs(0, 100));
    tablet.handleTabletEvent(abs(1, 700));
    EXPECT_EQ(tablet.m_lastX, 115);
    EXPECT_FALSE(tablet.handleTabletEvent(pen(0)));
}

TEST_F(WacomThreadTest, DevicesAreTriedByTurnsAndNonTabletsRefused)
{
    const TempBoard board;
    ASSERT_FALSE(board.dir().empty());
    const QString dir = QString::fromStdString(board.dir());
    ASSERT_TRUE(QDir(dir).mkpath("dev/input"));
    // event1 is a plain file: no input device, its identity cannot be read.
    QFile file(dir + "/dev/input/event1");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    WacomThread tablet;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(tablet.openTablet());
    EXPECT_FALSE(tablet.openTablet());
    EXPECT_FALSE(tablet.openTablet());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "ioctl error\n") << "event0 missing, event1 not a tablet, event0 missing";
}
