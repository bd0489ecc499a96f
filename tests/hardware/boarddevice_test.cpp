#include "support/boarddriversfixture.h"

#include "hardware/boarddevice.h"
#include "platform/devicefile.h"

#include <cerrno>

namespace {

class BoardDeviceTest : public BoardDriversFixture
{
};

// The fixture and the start-up rely on a closed device holding no descriptor:
// a stale one would reach whatever the number is given to next.
TEST_F(BoardDeviceTest, CloseReleasesTheDescriptorAndLeavesNoHandle)
{
    BoardDevice device("/dev/spi_akm4113");
    EXPECT_EQ(device.handle(), -1);
    ASSERT_TRUE(device.open());
    const int fd = device.handle();
    ASSERT_GE(fd, 0);
    device.close();
    EXPECT_EQ(device.handle(), -1);
    errno = 0;
    EXPECT_EQ(DeviceFile::close(fd), -1);
    EXPECT_EQ(errno, EBADF);
    device.close(); // a second close touches nothing
    EXPECT_EQ(device.handle(), -1);
}

TEST_F(BoardDeviceTest, FailedOpenReportsTheSystemErrorAndHoldsNoHandle)
{
    knob("akm.fail.open", "1");
    BoardDevice device("/dev/spi_akm4113");
    errno = 0;
    EXPECT_FALSE(device.open());
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(device.handle(), -1);
    EXPECT_STREQ(device.path(), "/dev/spi_akm4113");
}

} // namespace
