#ifndef PLATFORM_SIMBOARD_SIMWATCHDOG_H
#define PLATFORM_SIMBOARD_SIMWATCHDOG_H

#include "platform/simboard/simdevice.h"

#include <mutex>

// /dev/watchdog as the Linux watchdog interface behaves: one opener at a time
// (a second open gets EBUSY); every write and every WDIOC_KEEPALIVE is a
// keep-alive; a write holding the character 'V' arms the magic close, which a
// later write without it disarms; WDIOC_SETTIMEOUT and WDIOC_GETTIMEOUT set
// and report the time-out in seconds. Nothing resets the PC: the device only
// counts and records, for tests.
class SimWatchdog : public SimDevice
{
public:
    static constexpr int defaultTimeout = 60;
    static constexpr int maxTimeout = 65535;

    explicit SimWatchdog(SimBoard &board) : SimDevice(board) {}

    int open(int flags) override;
    void close() override;
    ssize_t write(const void *buf, size_t count, off_t offset) override;
    int ioctl(unsigned long request, void *arg) override;

    bool isOpen() const;
    int opens() const;
    int keepAlives() const;
    int timeout() const;
    // The last write held 'V': a close now stops the watchdog.
    bool magicCloseArmed() const;
    // The last close came with the magic close armed.
    bool stoppedByMagicClose() const;

private:
    mutable std::mutex m_mutex;
    bool m_open = false;
    int m_opens = 0;
    int m_keepAlives = 0;
    int m_timeout = defaultTimeout;
    bool m_magicArmed = false;
    bool m_stoppedByMagicClose = false;
};

#endif
