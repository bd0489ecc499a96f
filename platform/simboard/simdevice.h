#ifndef PLATFORM_SIMBOARD_SIMDEVICE_H
#define PLATFORM_SIMBOARD_SIMDEVICE_H

#include <cstddef>
#include <sys/types.h>

class SimBoard;

// One simulated board device. The board keeps one object per device path for
// its whole life, so state survives a close and a reopen, as a driver's does.
// Every operation returns what the system call would, except that failures
// return -errno (mmap: nullptr and errno set) instead of -1 with errno.
class SimDevice
{
public:
    explicit SimDevice(SimBoard &board) : m_board(board) {}
    virtual ~SimDevice() = default;
    SimDevice(const SimDevice &) = delete;
    SimDevice &operator=(const SimDevice &) = delete;

    virtual int open(int flags);
    virtual void close() {}
    // `offset` is the file position of this open file; the board advances it
    // by the result.
    virtual ssize_t read(void *buf, size_t count, off_t offset);
    virtual ssize_t write(const void *buf, size_t count, off_t offset);
    // Size for SEEK_END, or -1 when the device cannot seek.
    virtual off_t size() const { return -1; }
    virtual int ioctl(unsigned long request, void *arg);
    virtual void *mmap(size_t length, off_t offset);
    virtual int munmap(void *addr, size_t length);

    SimBoard &board() const { return m_board; }

private:
    SimBoard &m_board;
};

#endif
