/*
 * Simulates /dev/watchdog as a set of counters and flags guarded by one mutex, so tests can read
 * the getters while the program uses the device. open clears the armed flag, each write sets it
 * from that write's bytes, and close records it in stoppedByMagicClose and then disarms.
 */
#include "platform/simboard/simwatchdog.h"

#include <cerrno>
#include <cstring>
#include <linux/watchdog.h>

int SimWatchdog::open(int)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_open)
        return -EBUSY;
    m_open = true;
    // Each open starts disarmed, so a 'V' from an earlier session has no effect.
    m_magicArmed = false;
    ++m_opens;
    return 0;
}

void SimWatchdog::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open = false;
    m_stoppedByMagicClose = m_magicArmed;
    m_magicArmed = false;
}

ssize_t SimWatchdog::write(const void *buf, size_t count, off_t)
{
    // A zero-length write is neither a keep-alive nor a change to the armed flag.
    if (count > 0 && !buf)
        return -EFAULT;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (count == 0)
        return 0;
    // Only the latest write decides: "xV" arms, and a following "x" disarms.
    m_magicArmed = std::memchr(buf, 'V', count) != nullptr;
    ++m_keepAlives;
    return static_cast<ssize_t>(count);
}

int SimWatchdog::ioctl(unsigned long request, void *arg)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    switch (request) {
    case WDIOC_KEEPALIVE:
        // The argument is not looked at, as in the kernel.
        ++m_keepAlives;
        return 0;
    case WDIOC_SETTIMEOUT: {
        if (!arg)
            return -EFAULT;
        int *seconds = static_cast<int *>(arg);
        // A value outside 1 to 65535 leaves the time-out unchanged.
        if (*seconds < 1 || *seconds > maxTimeout)
            return -EINVAL;
        m_timeout = *seconds;
        return 0;
    }
    case WDIOC_GETTIMEOUT:
        if (!arg)
            return -EFAULT;
        *static_cast<int *>(arg) = m_timeout;
        return 0;
    default:
        return -ENOTTY;
    }
}

bool SimWatchdog::isOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_open;
}

int SimWatchdog::opens() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_opens;
}

int SimWatchdog::keepAlives() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_keepAlives;
}

int SimWatchdog::timeout() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_timeout;
}

bool SimWatchdog::magicCloseArmed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_magicArmed;
}

bool SimWatchdog::stoppedByMagicClose() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stoppedByMagicClose;
}
