#include "hardware/watchdog.h"

#include "platform/devicefile.h"

#include <atomic>
#include <fcntl.h>
#include <linux/watchdog.h>

namespace {

// 0: not open. A failed open keeps -1 and is never retried.
std::atomic<int> watchdogHandle{0};

} // namespace

// The magic close character "V" is not written when arming: written then, the
// driver would disarm the watchdog when the program dies and closes it.
void kickWatchdog()
{
    if (watchdogHandle == 0) {
        const int fd = DeviceFile::open("/dev/watchdog", O_RDWR);
        watchdogHandle = fd;
        int timeout = WatchdogTimeoutSeconds;
        DeviceFile::ioctl(fd, WDIOC_SETTIMEOUT, &timeout);
    }
    DeviceFile::ioctl(watchdogHandle, WDIOC_KEEPALIVE, 0ul);
}

void closeWatchdog(bool onPurpose)
{
    const int fd = watchdogHandle.exchange(0);
    if (fd == 0)
        return;
    if (fd > 0) {
        if (onPurpose)
            DeviceFile::write(fd, "V", 1);
        DeviceFile::close(fd);
    }
}

void closeWatchdogAfterCrash()
{
    closeWatchdog(false);
}
