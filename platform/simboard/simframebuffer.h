#ifndef PLATFORM_SIMBOARD_SIMFRAMEBUFFER_H
#define PLATFORM_SIMBOARD_SIMFRAMEBUFFER_H

#include "platform/simboard/simclock.h"
#include "platform/simboard/simdevice.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

// The simulated /dev/fb0: an RGB565 panel of fb.xres x fb.yres whose memory
// (fb.pages pages, at least six) is the file <dir>/fb0, mapped shared, so a
// test sees what the program drew. FBIOPAN_DISPLAY records the shown page;
// FBIO_WAITFORVSYNC blocks until the next tick of a fb.rate Hz monotonic
// clock (replaceable through clock()), or with fb.vsync=manual until a test
// calls tick(). Rate and mode are read at every wait. Every pan also writes
// the shown page into <dir>/fb0.shown, one line "page xres yres pans", so
// that a viewer or a screenshot of a running or stopped board finds it, and
// a test counts the frames shown (pans since the start) while it looks at
// them. fb.fail.open and fb.fail.mmap refuse the open (ENOENT) and the
// mapping (EINVAL).
class SimFramebuffer : public SimDevice
{
public:
    explicit SimFramebuffer(SimBoard &board);
    ~SimFramebuffer() override;

    int open(int flags) override;
    void close() override;
    off_t size() const override;
    ssize_t read(void *buf, size_t count, off_t offset) override;
    int ioctl(unsigned long request, void *arg) override;
    void *mmap(size_t length, off_t offset) override;
    int munmap(void *addr, size_t length) override;

    int xres() const { return m_xres; }
    int yres() const { return m_yres; }
    size_t memoryBytes() const { return m_memoryBytes; }
    // Descriptors of the device open right now.
    int openCount() const;
    const std::string &memoryFile() const { return m_file; }
    // The page the display was last panned to (yoffset / yres), and how often.
    int shownPage() const;
    int panCount() const;
    // Activation flags of the last pan (FB_ACTIVATE_VBL or FB_ACTIVATE_NOW).
    uint32_t lastPanActivate() const;
    uint64_t vsyncCount() const;

    // Manual vertical blank (fb.vsync=manual): wakes every waiter once.
    void tick();
    bool isManual() const;
    SimClock &clock() { return m_clock; }
    // Threads blocked in FBIO_WAITFORVSYNC right now.
    int waiters() const;

private:
    int waitForVerticalBlank();
    int pan(const void *arg);
    void recordShownPage();

    int m_xres;
    int m_yres;
    size_t m_memoryBytes;
    std::string m_file;
    int m_fd = -1;
    int m_shownFd = -1;
    SimClock m_clock;

    mutable std::mutex m_mutex;
    std::condition_variable m_tick;
    uint64_t m_manualTicks = 0;
    uint64_t m_vsyncs = 0;
    int m_waiters = 0;
    int m_opens = 0;
    bool m_closing = false;
    int m_shownPage = 0;
    int m_panCount = 0;
    uint32_t m_lastActivate = 0;
};

#endif
