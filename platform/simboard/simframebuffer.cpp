/*
 * Simulates the display device over a file that holds its pixel memory. The constructor fixes
 * geometry and size from clamped knobs. The first open creates and sizes the file, and later opens
 * only count. ioctl reports geometry and pans between pages; waits on vertical blank follow either
 * a clock or test-driven ticks. One mutex guards the counters, the shown page and the manual tick
 * state. A condition variable wakes the waiters on tick() and on destruction.
 */
#include "platform/simboard/simframebuffer.h"

#include "platform/simboard/simboard.h"
#include "platform/simboard/simframerate.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <linux/fb.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

const int minimumPages = 6;

int clampedKnob(const BoardConfig &config, const char *key, int minimum, int maximum)
{
    // A missing knob yields the minimum, and an out-of-range value is clamped to the nearer bound
    // with a warning.
    long long value = config.intValue(key, minimum);
    if (value < minimum || value > maximum) {
        std::fprintf(stderr, "simboard: %s=%lld out of range %d..%d, using %d\n", key, value,
                     minimum, maximum, value < minimum ? minimum : maximum);
        value = value < minimum ? minimum : maximum;
    }
    return int(value);
}

} // namespace

SimFramebuffer::SimFramebuffer(SimBoard &board)
    : SimDevice(board)
{
    const BoardConfig &config = board.config();
    m_xres = clampedKnob(config, "fb.xres", 16, 4096);
    m_yres = clampedKnob(config, "fb.yres", 16, 4096);
    const int pages = clampedKnob(config, "fb.pages", minimumPages, 64);
    // Bytes per pixel is two (RGB565). For example, 320x240 with 6 pages gives 921600 bytes.
    m_memoryBytes = size_t(m_xres) * m_yres * 2 * pages;
    m_file = board.dir() + "/fb0";
}

SimFramebuffer::~SimFramebuffer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Setting this flag under the lock and then notifying releases every manual waiter before
        // the descriptors close.
        m_closing = true;
    }
    m_tick.notify_all();
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_shownFd >= 0)
        ::close(m_shownFd);
}

int SimFramebuffer::open(int)
{
    if (board().config().intValue("fb.fail.open") != 0)
        return -ENOENT;
    // The backing file and fb0.shown are opened once and kept until destruction, so the memory
    // persists across close and reopen.
    if (m_fd < 0) {
        int fd = ::open(m_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return -errno;
        // Sizing the file to the whole memory lets reads and mappings of any page succeed.
        if (::ftruncate(fd, off_t(m_memoryBytes)) != 0) {
            int error = errno;
            ::close(fd);
            return -error;
        }
        m_fd = fd;
        // A failure here is tolerated: recordShownPage skips writing while the descriptor is -1.
        m_shownFd = ::open((board().dir() + "/fb0.shown").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        recordShownPage();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_opens;
    return 0;
}

void SimFramebuffer::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    --m_opens;
}

int SimFramebuffer::openCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_opens;
}

off_t SimFramebuffer::size() const
{
    return off_t(m_memoryBytes);
}

ssize_t SimFramebuffer::read(void *buf, size_t count, off_t offset)
{
    // An offset at or past the end returns 0 as end of file, and a read crossing the end is
    // shortened to fit.
    if (offset < 0 || size_t(offset) >= m_memoryBytes)
        return 0;
    if (count > m_memoryBytes - size_t(offset))
        count = m_memoryBytes - size_t(offset);
    ssize_t n = ::pread(m_fd, buf, count, offset);
    return n < 0 ? -errno : n;
}

int SimFramebuffer::ioctl(unsigned long request, void *arg)
{
    switch (request) {
    case FBIOGET_VSCREENINFO: {
        if (!arg)
            return -EFAULT;
        fb_var_screeninfo var;
        std::memset(&var, 0, sizeof(var));
        var.xres = var.xres_virtual = uint32_t(m_xres);
        var.yres = uint32_t(m_yres);
        // The virtual height is all pages stacked vertically (pages x yres), and yoffset places
        // the shown page within it.
        var.yres_virtual = uint32_t(m_memoryBytes / (size_t(m_xres) * 2));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            var.yoffset = uint32_t(m_shownPage * m_yres);
        }
        var.bits_per_pixel = 16;
        var.red = {11, 5, 0};
        var.green = {5, 6, 0};
        var.blue = {0, 5, 0};
        // Pixel clock period in picoseconds for the frame rate, without blanking.
        const double rate = SimFrameRate::hertz(board().config(), "fb.rate");
        // For example, 60 Hz at 320x240 gives 1e12/4608000, about 217013 ps.
        var.pixclock = uint32_t(1e12 / (rate * m_xres * m_yres));
        std::memcpy(arg, &var, sizeof(var));
        return 0;
    }
    case FBIOGET_FSCREENINFO: {
        if (!arg)
            return -EFAULT;
        fb_fix_screeninfo fix;
        std::memset(&fix, 0, sizeof(fix));
        std::strncpy(fix.id, "simfb", sizeof(fix.id) - 1);
        fix.smem_len = uint32_t(m_memoryBytes);
        fix.type = FB_TYPE_PACKED_PIXELS;
        fix.visual = FB_VISUAL_TRUECOLOR;
        fix.ypanstep = 1;
        fix.line_length = uint32_t(m_xres * 2);
        std::memcpy(arg, &fix, sizeof(fix));
        return 0;
    }
    case FBIOPAN_DISPLAY:
        return pan(arg);
    case FBIO_WAITFORVSYNC:
        return waitForVerticalBlank();
    default:
        return -ENOTTY;
    }
}

int SimFramebuffer::pan(const void *arg)
{
    if (!arg)
        return -EFAULT;
    fb_var_screeninfo var;
    std::memcpy(&var, arg, sizeof(var));
    const uint32_t virtualRows = uint32_t(m_memoryBytes / (size_t(m_xres) * 2));
    // A pan must keep xoffset at 0 and land on a page boundary wholly inside memory. With yres 240
    // and 6 pages, 1200 is accepted and 1440 is refused. The sum is done in 64 bits so a large
    // yoffset cannot wrap.
    if (var.xoffset != 0 || var.yoffset % uint32_t(m_yres) != 0
        || uint64_t(var.yoffset) + uint32_t(m_yres) > virtualRows)
        return -EINVAL;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_shownPage = int(var.yoffset / uint32_t(m_yres));
    m_lastActivate = var.activate;
    ++m_panCount;
    recordShownPage();
    return 0;
}

void SimFramebuffer::recordShownPage()
{
    if (m_shownFd < 0)
        return;
    char line[48];
    const int length =
        std::snprintf(line, sizeof(line), "%6d %6d %6d %10d\n", m_shownPage, m_xres, m_yres, m_panCount);
    // The fixed field widths keep each line the same length, so writing at offset 0 replaces the
    // previous line whole.
    if (::pwrite(m_shownFd, line, size_t(length), 0) != length)
        std::fprintf(stderr, "simboard: fb0.shown not written\n");
}

bool SimFramebuffer::isManual() const
{
    return board().config().value("fb.vsync") == "manual";
}

int SimFramebuffer::waitForVerticalBlank()
{
    if (isManual()) {
        std::unique_lock<std::mutex> lock(m_mutex);
        // A waiter returns only after the tick count moves past the value it saw on entry, so one
        // tick() releases each current waiter once. Destruction also releases them, and that still
        // counts as a vsync.
        const uint64_t start = m_manualTicks;
        ++m_waiters;
        m_tick.wait(lock, [&] { return m_manualTicks != start || m_closing; });
        --m_waiters;
        ++m_vsyncs;
        return 0;
    }
    // Tick k of the clock lies at k / rate seconds; wait for the next one.
    const int64_t rate = SimFrameRate::millihertz(board().config(), "fb.rate");
    // The wait runs from now to the start of the frame after the current one, and the mutex is not
    // held during it, so pans and getters are not blocked.
    const int64_t now = m_clock.now();
    m_clock.wait(SimFrameRate::frameStart(SimFrameRate::frameAt(now, rate) + 1, rate) - now);
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_vsyncs;
    return 0;
}

void *SimFramebuffer::mmap(size_t length, off_t offset)
{
    // Mapping needs a prior open and a range that is non-empty and within memory.
    if (board().config().intValue("fb.fail.mmap") != 0 || m_fd < 0 || offset < 0 || length == 0
        || size_t(offset) + length > m_memoryBytes) {
        errno = EINVAL;
        return nullptr;
    }
    // MAP_SHARED puts the program's drawing into the backing file, where a test reads it.
    void *p = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, offset);
    return p == MAP_FAILED ? nullptr : p;
}

int SimFramebuffer::munmap(void *addr, size_t length)
{
    return ::munmap(addr, length) == 0 ? 0 : -errno;
}

int SimFramebuffer::shownPage() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_shownPage;
}

int SimFramebuffer::panCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_panCount;
}

uint32_t SimFramebuffer::lastPanActivate() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastActivate;
}

uint64_t SimFramebuffer::vsyncCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_vsyncs;
}

void SimFramebuffer::tick()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_manualTicks;
    }
    // Notifying after releasing the lock lets woken waiters take the mutex at once.
    m_tick.notify_all();
}

int SimFramebuffer::waiters() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waiters;
}
