#ifndef PLATFORM_DEVICEFILE_H
#define PLATFORM_DEVICEFILE_H

#include <sys/types.h>

// The one door to the board's device files. Every driver of the system opens
// and talks to /dev/... through these calls, which behave like the system
// calls of the same names: -1 (or MAP_FAILED for mmap) with errno set on
// failure. Without INSTRUMENTS_SIMBOARD they are the system calls; with it, a
// path that names a simulated device is served in-process by that device, and
// any other absolute path is opened below the board folder.
class DeviceFile
{
public:
    static int open(const char *path, int flags, mode_t mode = 0);
    static int close(int fd);
    static ssize_t read(int fd, void *buf, size_t count);
    static ssize_t write(int fd, const void *buf, size_t count);
    static ssize_t pread(int fd, void *buf, size_t count, off_t offset);
    static ssize_t pwrite(int fd, const void *buf, size_t count, off_t offset);
    static off_t lseek(int fd, off_t offset, int whence);
    static int ioctl(int fd, unsigned long request, void *arg);
    static int ioctl(int fd, unsigned long request, unsigned long arg);
    static void *mmap(void *addr, size_t length, int prot, int flags, int fd, off_t offset);
    static int munmap(void *addr, size_t length);

    // True when fd is served by a simulated device.
    static bool isSimulated(int fd);
};

#endif
