/*
 * Drives the simulated watchdog through DeviceFile the way a program would, by path and file
 * descriptor, then checks what the device object recorded: time-out, keep-alive count, magic-close
 * state and number of opens. The first test follows the normal run. The second checks that only
 * one opener is allowed, that bad requests fail with the expected errno and leave the time-out
 * alone, and that a later write disarms the magic close. Each test creates its TempBoard before
 * opening the device.
 */
#include "platform/devicefile.h"
#include "platform/simboard/simboard.h"
#include "platform/simboard/simwatchdog.h"
#include "support/filetext.h"
#include "support/tempboard.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>

namespace {

const unsigned long setTimeout = 0xC0045706;
const unsigned long keepAlive = 0x80045705;
const unsigned long getTimeout = 0x80045707;

SimWatchdog *watchdog()
{
    // Fetches the board's device object behind /dev/watchdog so the tests can read its recorded
    // state directly.
    return SimBoard::instance()->deviceAs<SimWatchdog>("/dev/watchdog");
}

// The frame loop's use: open once, 20 s time-out, "V", then a keep-alive
// request per frame; the exit handler closes it.
TEST(SimWatchdog, CountsKeepAlivesAndRecordsTimeoutAndMagicClose)
{
    TempBoard board;
    const int fd = DeviceFile::open("/dev/watchdog", O_RDWR);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(DeviceFile::isSimulated(fd));
    int seconds = 20;
    EXPECT_EQ(DeviceFile::ioctl(fd, setTimeout, &seconds), 0);
    EXPECT_EQ(seconds, 20);
    EXPECT_EQ(DeviceFile::write(fd, "V", 1), 1);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(DeviceFile::ioctl(fd, keepAlive, 0ul), 0);
    int reported = 0;
    EXPECT_EQ(DeviceFile::ioctl(fd, getTimeout, &reported), 0);
    EXPECT_EQ(reported, 20);

    SimWatchdog *dog = watchdog();
    EXPECT_EQ(dog->timeout(), 20);
    // Four, because the "V" write counts as a keep-alive along with the three keepAlive requests.
    EXPECT_EQ(dog->keepAlives(), 4);
    EXPECT_TRUE(dog->magicCloseArmed());
    EXPECT_TRUE(dog->isOpen());
    EXPECT_EQ(DeviceFile::close(fd), 0);
    EXPECT_FALSE(dog->isOpen());
    EXPECT_TRUE(dog->stoppedByMagicClose());
    // No host file was created for it.
    EXPECT_TRUE(readFile(board.path("dev/watchdog")).empty());
}

TEST(SimWatchdog, OneOpenerAndClearErrors)
{
    TempBoard board;
    const int fd = DeviceFile::open("/dev/watchdog", O_RDWR);
    ASSERT_GE(fd, 0);
    // A second open while the first descriptor is still held is refused.
    EXPECT_EQ(DeviceFile::open("/dev/watchdog", O_RDWR), -1);
    EXPECT_EQ(errno, EBUSY);

    struct Case
    {
        unsigned long request;
        int value;
        int error;
    };
    const Case cases[] = {
        {setTimeout, 0, EINVAL}, {setTimeout, -5, EINVAL}, {setTimeout, 70000, EINVAL}, {0x5700, 0, ENOTTY},
    };
    for (const Case &c : cases) {
        int value = c.value;
        EXPECT_EQ(DeviceFile::ioctl(fd, c.request, &value), -1) << c.value;
        EXPECT_EQ(errno, c.error) << c.value;
    }
    EXPECT_EQ(DeviceFile::ioctl(fd, setTimeout, nullptr), -1);
    EXPECT_EQ(errno, EFAULT);
    // None of the refused requests changed the time-out.
    EXPECT_EQ(watchdog()->timeout(), SimWatchdog::defaultTimeout);

    // A later write without 'V' disarms the magic close again.
    DeviceFile::write(fd, "V", 1);
    DeviceFile::write(fd, "x", 1);
    DeviceFile::close(fd);
    EXPECT_FALSE(watchdog()->stoppedByMagicClose());

    const int again = DeviceFile::open("/dev/watchdog", O_RDWR);
    EXPECT_GE(again, 0);
    // Two: the refused open that failed with EBUSY is not counted.
    EXPECT_EQ(watchdog()->opens(), 2);
    DeviceFile::close(again);
}

} // namespace
