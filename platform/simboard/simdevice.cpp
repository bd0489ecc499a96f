/*
 * Fallback device behaviour: open succeeds, read, write and munmap give -EINVAL, ioctl gives
 * -ENOTTY, and mmap sets ENODEV.
 */
#include "platform/simboard/simdevice.h"

#include <cerrno>

int SimDevice::open(int)
{
    return 0;
}

ssize_t SimDevice::read(void *, size_t, off_t)
{
    return -EINVAL;
}

ssize_t SimDevice::write(const void *, size_t, off_t)
{
    return -EINVAL;
}

int SimDevice::ioctl(unsigned long, void *)
{
    return -ENOTTY;
}

void *SimDevice::mmap(size_t, off_t)
{
    errno = ENODEV;
    return nullptr;
}

int SimDevice::munmap(void *, size_t)
{
    return -EINVAL;
}
