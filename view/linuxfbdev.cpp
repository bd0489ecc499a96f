/*
 * Maps the panel's frame buffer device and divides its memory into three screen pages followed by
 * an off-screen area. It also keeps the globals the drawing code reads: page pointers, sizes,
 * rotation and app area. connect opens the device, checks that three pages fit, gives the
 * drawBuffer, nextDrawBuffer and shownBuffer roles to the pages and clears the memory; disconnect
 * releases it all and nulls every pointer. flipScreenBuffers rotates the three roles and pans the
 * display to the newly shown page at the next vertical blank. The free mmToPixels and
 * mappedBytesFrom forward to the installed screen when there is one.
 */
#include "view/linuxfbdev.h"

#include "platform/devicefile.h"
#include "view/fb.h"
#include "view/rgb565.h"
#include "view/rotation.h"
#include "view/screenshotlock.h"

#include <QDebug>
#include <QImage>
#include <QIODevice>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/fb.h>
#include <sys/ioctl.h>
#include <sys/mman.h>

// These are defaults until connect reads the real panel; framebufferDims is kept in step with the
// width and height by updateFramebufferDims.
int framebufferFd = -1;
int framebufferWidth = 480;
int framebufferHeight = 272;
BufferDims framebufferDims = {480, 272};
int screenWidth = 480;
int screenHeight = 272;
int screenRotation = 2;
int appWidth = 480;
int appHeight = 272;
int vramSize = 0xff000;
int pageSize = 0;
uint16_t *screenPages[3] = {nullptr, nullptr, nullptr};
uint16_t *offscreenVram = nullptr;
uint16_t *drawBuffer = nullptr;
uint16_t *nextDrawBuffer = nullptr;
uint16_t *shownBuffer = nullptr;
int drawPageIndex = 0;
LinuxFbDev *linuxFbScreen = nullptr;

namespace {

// The kernel's frame buffer request codes and flags under local names.
const unsigned long requestGetVarInfo = FBIOGET_VSCREENINFO;
const unsigned long requestGetFixInfo = FBIOGET_FSCREENINFO;
const unsigned long requestPanDisplay = FBIOPAN_DISPLAY;
const unsigned long requestWaitForVsync = FBIO_WAITFORVSYNC;
const uint32_t activateNow = FB_ACTIVATE_NOW;
const uint32_t activateVbl = FB_ACTIVATE_VBL;
const uint32_t vmodeYWrap = FB_VMODE_YWRAP;
const double pixelsPerInch = 137.0;

// Both structures are zeroed first, and a device that reports a zero resolution counts as
// unreadable.
bool readScreenInfo(int fd, fb_var_screeninfo *var, fb_fix_screeninfo *fix)
{
    std::memset(var, 0, sizeof(*var));
    std::memset(fix, 0, sizeof(*fix));
    return DeviceFile::ioctl(fd, requestGetVarInfo, var) >= 0
           && DeviceFile::ioctl(fd, requestGetFixInfo, fix) >= 0 && var->xres != 0 && var->yres != 0;
}

// Clears every pointer into the mapping and the allocator, so later pixel allocations fail instead
// of returning released memory.
void forgetDisplayMemory()
{
    framebufferFd = -1;
    for (uint16_t *&page : screenPages)
        page = nullptr;
    offscreenVram = drawBuffer = nextDrawBuffer = shownBuffer = nullptr;
    drawPageIndex = 0;
    vramAllocator.clear();
}

// At 137 pixels per inch, 480 pixels give qRound(88.99) = 89 mm.
int millimetres(int pixels)
{
    return qRound(pixels * 25.4 / pixelsPerInch);
}

} // namespace

LinuxFbDev::LinuxFbDev(int displayId)
    : EmbeddedScreen(displayId)
{
    vramAllocator.reset();
}

// Qt 4 started its software pointer here; the program never shows a
// pointer on the panel and Qt 5 has no screen cursor to start.
bool LinuxFbDev::initDevice()
{
    return true;
}

bool LinuxFbDev::connect(const QString &)
{
    // One connection at a time: connecting again replaces the last one.
    disconnect();
    // Each failure below releases what was taken and returns false, leaving m_connection empty.
    const int fd = DeviceFile::open("/dev/fb0", O_RDWR);
    if (fd < 0) {
        std::printf("can't open /dev/fb0: %i %s\n", errno, std::strerror(errno));
        return false;
    }
    fb_var_screeninfo var;
    fb_fix_screeninfo fix;
    if (!readScreenInfo(fd, &var, &fix)) {
        std::printf("can't read /dev/fb0 screen information: %i %s\n", errno, std::strerror(errno));
        DeviceFile::close(fd);
        return false;
    }
    void *base = DeviceFile::mmap(nullptr, fix.smem_len, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (base == MAP_FAILED) {
        std::printf("fb mmap error: %i %s\n", errno, std::strerror(errno));
        DeviceFile::close(fd);
        return false;
    }
    // Stored only after the mapping succeeds, so disconnect releases exactly what was taken.
    m_connection = Connection{fd, static_cast<uint8_t *>(base), fix.smem_len};
    framebufferFd = fd;

    std::printf("yres %d , xres %d , yres_virt %d , xres_virt %d \n", var.yres, var.xres,
                var.yres_virtual, var.xres_virtual);
    std::printf("lcd_clk : %d \n", var.pixclock);
    std::printf("VRAM size: %i kB\n", vramSize / 1024);

    framebufferWidth = int(var.xres);
    framebufferHeight = int(var.yres);
    updateFramebufferDims();
    // At two bytes per pixel, 480 x 272 gives 261120 bytes per page.
    pageSize = framebufferWidth * framebufferHeight * 2;
    std::printf("g_screensize : %d \n", pageSize);

    // The three pages must fit the usable memory and the mapping alike; the
    // caller ends the program when they do not.
    const long required = 3L * pageSize;
    // The smaller of vramSize and the mapped length.
    const long available = std::min(long(vramSize), long(m_connection.bytes));
    if (required > available) {
        std::printf("VRAM memory overflow: required size: %08x, available: %08x\n",
                    unsigned(required), unsigned(available));
        std::fflush(stdout);
        // disconnect also nulls the globals set so far, such as framebufferFd.
        disconnect();
        return false;
    }
    std::printf("VRAM used: %i\n", int(required));
    uint16_t *pixels = reinterpret_cast<uint16_t *>(m_connection.base);
    const long pagePixels = long(framebufferWidth) * framebufferHeight;
    for (int k = 0; k < 3; ++k)
        screenPages[k] = pixels + k * pagePixels;
    // The off-screen area starts right after the third page, and vramAllocator.reset measures its
    // length from here.
    offscreenVram = pixels + 3 * pagePixels;
    for (uint16_t *page : screenPages)
        std::printf("Base : %p \n", static_cast<void *>(page));
    std::printf("Base : %p \n", static_cast<void *>(offscreenVram));

    // Initial roles: page 0 is drawn, page 1 is next and page 2 is shown, so updateDrawPageIndex
    // then gives 0.
    drawBuffer = screenPages[0];
    nextDrawBuffer = screenPages[1];
    shownBuffer = screenPages[2];
    updateDrawPageIndex();

    data = nullptr;
    // Zeroes the three pages and the usable memory after them, up to available bytes.
    std::memset(m_connection.base, 0, size_t(available));
    std::printf("width: %i, height: %i, id: %s\n", framebufferWidth, framebufferHeight, fix.id);

    // These fields describe the logical screen with 16-bit pixels: lstep is bytes per line and
    // size is bytes per screen.
    w = dw = screenWidth;
    h = dh = screenHeight;
    lstep = 2 * screenWidth;
    d = 16;
    size = 2 * screenWidth * screenHeight;
    setPixelFormat(QImage::Format_RGB16);
    grayscale = false;
    // The physical size is derived from the pixel count at the fixed density, and mmToPixels later
    // divides by it.
    physWidth = millimetres(dw);
    physHeight = millimetres(dh);
    std::printf("connected\n");
    std::fflush(stdout);
    return true;
}

// Unmaps and closes what connect() took and forgets every pointer into it,
// so that nothing draws into or allocates from released memory. Safe to
// call twice and after a failed connect. The vertical-blank thread must
// have stopped: it waits on the descriptor.
void LinuxFbDev::disconnect()
{
    if (!m_connection.isOpen())
        return;
    if (m_connection.base)
        DeviceFile::munmap(m_connection.base, m_connection.bytes);
    DeviceFile::close(m_connection.fd);
    m_connection = Connection();
    forgetDisplayMemory();
}

// Left empty: calls through these hooks leave the panel unchanged.
void LinuxFbDev::shutdownDevice()
{
}

void LinuxFbDev::setMode(int, int, int)
{
}

void LinuxFbDev::blank(bool)
{
}

void LinuxFbDev::blit(const QImage &, const QPoint &, const QRegion &)
{
}

void LinuxFbDev::solidFill(const QColor &, const QRegion &)
{
}

// Converts with the physical width set by connect: 10 mm on 480 pixels across 89 mm gives 4800 /
// 89 = 53. Before connect, it falls back to the free function's fixed density.
int LinuxFbDev::mmToPixels(int mm)
{
    if (physWidth <= 0)
        return ::mmToPixels(mm);
    return mm * dw / physWidth;
}

// Returns the bytes from p to the end of the mapping, or 0 when p lies outside it or nothing is
// mapped; a p 100 bytes before the end gives 100.
size_t LinuxFbDev::mappedBytesFrom(const void *p) const
{
    if (!m_connection.base)
        return 0;
    const uint8_t *byte = static_cast<const uint8_t *>(p);
    const uint8_t *end = m_connection.base + m_connection.bytes;
    return byte >= m_connection.base && byte < end ? size_t(end - byte) : 0;
}

int waitForVSync(int fd)
{
    // Drivers read the display number through the argument, so it gets a
    // pointer to display 0 rather than a null pointer.
    uint32_t display = 0;
    return DeviceFile::ioctl(fd, requestWaitForVsync, &display) < 0 ? -1 : 0;
}

// Reads the current variable info and changes only the offset, activation and wrap mode, so the
// rest of the mode stays as the driver reports it; page k shows rows from k x yres onward,
// matching screenPages[k].
int panDisplay(int fd, int page, bool atVerticalBlank)
{
    fb_var_screeninfo var;
    std::memset(&var, 0, sizeof(var));
    if (DeviceFile::ioctl(fd, requestGetVarInfo, &var) < 0) {
        std::perror("Failed FBIOGET_VSCREENINFO ");
        return -1;
    }
    var.yoffset = var.yres * uint32_t(page);
    var.activate = atVerticalBlank ? activateVbl : activateNow;
    var.vmode |= vmodeYWrap;
    if (DeviceFile::ioctl(fd, requestPanDisplay, &var) < 0) {
        std::perror("Failed FBIOPAN_DISPLAY ");
        return -1;
    }
    return 0;
}

// With page 0 drawn, 1 next and 2 shown, the finished page 0 becomes shown, page 1 is drawn and
// page 2 is next; the display then pans to page 0 at the next vertical blank.
void flipScreenBuffers()
{
    uint16_t *finished = drawBuffer;
    drawBuffer = nextDrawBuffer;
    nextDrawBuffer = shownBuffer;
    shownBuffer = finished;
    updateDrawPageIndex();
    for (int k = 0; k < 3; ++k) {
        if (shownBuffer == screenPages[k])
            panDisplay(framebufferFd, k, true);
    }
}

// drawPageIndex is left unchanged when drawBuffer matches no page.
void updateDrawPageIndex()
{
    for (int k = 0; k < 3; ++k) {
        if (drawBuffer == screenPages[k])
            drawPageIndex = k;
    }
}

void updateFramebufferDims()
{
    framebufferDims = {framebufferWidth, framebufferHeight};
}

// Without a screen, 10 mm gives floor(10 x 137 / 25.4 + 0.5) = 54.
int mmToPixels(int mm)
{
    if (linuxFbScreen)
        return linuxFbScreen->mmToPixels(mm);
    return int(std::floor(mm * pixelsPerInch / 25.4 + 0.5));
}

size_t mappedBytesFrom(const void *p)
{
    return linuxFbScreen ? linuxFbScreen->mappedBytesFrom(p) : 0;
}

bool saveScreenshot(QIODevice *device)
{
    qDebug("saveScreenshot");
    // The copy runs between lock and unlock of the installed ScreenshotLock, if there is one;
    // without a page, a device or a size, nothing is written and false is returned.
    ScreenshotLock *lock = ScreenshotLock::instance();
    if (lock)
        lock->lock();
    bool saved = false;
    if (nextDrawBuffer && device && framebufferWidth > 0 && framebufferHeight > 0) {
        // Upright, as a person reads the screen: each point of the picture
        // is taken from where the drawing put it on the turned panel.
        const Rotation rotation(screenRotation, framebufferWidth, framebufferHeight);
        QImage image(rotation.logicalWidth(), rotation.logicalHeight(), QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const Point p = rotation.toDevice(Point{x, y});
                // Each upright point is read from its device position in the page held by
                // nextDrawBuffer and widened from RGB565.
                row[x] = Rgb565(nextDrawBuffer[p.y * framebufferWidth + p.x]).toArgb();
            }
        }
        // A quality of -1 asks Qt for its default compression.
        saved = image.save(device, "PNG", -1);
    }
    if (lock)
        lock->unlock();
    return saved;
}
