/*
 * Checks the frame-buffer screen on the simulated board. Connecting maps the device file, lays
 * three 480 x 272 RGB565 pages and an off-screen area into the mapping, and disconnecting gives
 * all of it back. ScreenTest builds on ScreenFixture, and expectNothingHeld checks the open count,
 * /proc/self/maps, the descriptor, the global pointers and the allocator together. The failing
 * connects are one parameterised test fed from a table of knobs, VRAM sizes and the last line
 * printed. Further tests cover page flips, the VRAM allocator, vertical-blank waits on manual,
 * real and injected clocks, and the PNG screenshot.
 */
#include "support/eventually.h"
#include "support/screenfixture.h"

#include "platform/simboard/simboard.h"
#include "platform/simboard/simframerate.h"
#include "view/fb.h"
#include "view/linuxfbdev.h"
#include "view/screenshotlock.h"
#include "view/sm502instructionemulation.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// One 480 x 272 page of 16-bit pixels is 261120 bytes, the g_screensize the connect prints. Three
// pages are 783360 bytes, which is 0xBF400.
const int pageBytes = 480 * 272 * 2;

// Connects a screen on the simulated board with the board's geometry.
class ScreenTest : public ScreenFixture
{
protected:
    // Runs in this order: the base fixture first, then the board's geometry, then the clip reset,
    // which comes last so it follows the geometry just applied.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        useBoardGeometry();
        resetClipRect();
    }

    // Mappings of the board's frame-buffer file in this process.
    int framebufferMappings() const
    {
        // Each mapping of the file shows up as its own line of /proc/self/maps naming the file, so
        // the count is the number of live mappings. A second mapping kept alive would make it 2.
        std::ifstream maps("/proc/self/maps");
        const std::string file = m_dir + "/fb0";
        int count = 0;
        for (std::string line; std::getline(maps, line);)
            count += line.find(file) != std::string::npos;
        return count;
    }

    // Neither the device nor its memory is held, and nothing points into it.
    void expectNothingHeld()
    {
        EXPECT_EQ(framebuffer()->openCount(), 0);
        EXPECT_EQ(framebufferMappings(), 0);
        EXPECT_EQ(framebufferFd, -1);
        EXPECT_EQ(m_screen->mappingBase(), nullptr);
        EXPECT_EQ(drawBuffer, nullptr);
        EXPECT_EQ(offscreenVram, nullptr);
        // A failed allocation prints a message, and capturing keeps it out of the test log. The
        // null result shows the allocator has no off-screen area left to hand out.
        CaptureStdout();
        EXPECT_EQ(vramAllocator.allocate(1), nullptr);
        GetCapturedStdout();
    }
};

// A connect that fails says why, returns false and keeps nothing it took.
struct FailedConnect
{
    const char *name;
    const char *knobs;
    int vramSize;
    const char *message; // the last thing printed
};

// Each row gives the knobs written before connecting, the VRAM size offered and the line the
// connect ends with. 3 * pageBytes - 1 is 0xBF3FF, one below the 0xBF400 needed. For an 800 x 480
// panel, three pages are 800 * 480 * 2 * 3 = 2304000 = 0x232800 bytes, more than the 0xFF000
// offered.
const FailedConnect failedConnects[] = {
    {"NoDevice", "fb.fail.open=1\n", 0xff000, "can't open /dev/fb0: 2 No such file or directory\n"},
    {"NoMapping", "fb.fail.mmap=1\n", 0xff000, "fb mmap error: 22 Invalid argument\n"},
    {"OneByteShortOfThreePages", "", 3 * pageBytes - 1,
     "VRAM memory overflow: required size: 000bf400, available: 000bf3ff\n"},
    {"PanelTooLargeForTheMemory", "fb.xres=800\nfb.yres=480\n", 0xff000,
     "VRAM memory overflow: required size: 00232800, available: 000ff000\n"},
};

// Lets gtest print a parameter by its name instead of dumping its bytes.
void PrintTo(const FailedConnect &c, std::ostream *os)
{
    *os << c.name;
}

class FailedConnectTest : public ScreenTest, public testing::WithParamInterface<FailedConnect>
{
};

} // namespace

TEST_P(FailedConnectTest, ReportsAndReleasesEverything)
{
    const FailedConnect &c = GetParam();
    writeKnobs(c.knobs);
    vramSize = c.vramSize;
    EXPECT_FALSE(connectScreen());
    const std::string message = c.message;
    // Checked first so that the substr below never starts before the beginning of the output. The
    // message must be the tail of what was printed.
    ASSERT_GE(m_output.size(), message.size()) << m_output;
    EXPECT_EQ(m_output.substr(m_output.size() - message.size()), message);
    expectNothingHeld();
    // Releasing after a failed connect is harmless.
    m_screen->disconnect();
    expectNothingHeld();
}

// The last argument names each instance after its table row, so a failure reads as, for example,
// …/NoMapping.
INSTANTIATE_TEST_SUITE_P(Screen, FailedConnectTest, testing::ValuesIn(failedConnects),
                         [](const testing::TestParamInfo<FailedConnect> &info) { return info.param.name; });

TEST_F(ScreenTest, DisconnectReleasesTheMappingAndConnectCanFollow)
{
    ASSERT_TRUE(connectScreen());
    EXPECT_EQ(framebufferMappings(), 1);
    EXPECT_EQ(framebuffer()->openCount(), 1);
    // A second connect replaces the first instead of holding both.
    ASSERT_TRUE(connectScreen());
    EXPECT_EQ(framebufferMappings(), 1);
    EXPECT_EQ(framebuffer()->openCount(), 1);

    m_screen->disconnect();
    expectNothingHeld();
    // A second disconnect in a row must leave the same empty state.
    m_screen->disconnect();
    expectNothingHeld();

    ASSERT_TRUE(connectScreen());
    EXPECT_EQ(framebufferMappings(), 1);
    EXPECT_EQ(framebuffer()->openCount(), 1);
    // A reconnect starts over at page 0, not at whatever page was being drawn before the
    // disconnect.
    EXPECT_EQ(drawBuffer, screenPages[0]);
    fillRect(0, 0, 10, 5, 0xF800);
    // The fill at the logical origin lands on the panel's last pixel, (479, 271) of page 0 in the
    // device file, because the screen is turned half round (rotation 2).
    EXPECT_EQ(filePixel(0, 479, 271), 0xF800);
    flipScreenBuffers();
    EXPECT_EQ(framebuffer()->shownPage(), 0);
    vramAllocator.reset();
    // After a reset, the allocator's first block starts at the new connection's off-screen area.
    EXPECT_EQ(vramAllocator.allocate(1), offscreenVram);
}

TEST_F(ScreenTest, ConnectLaysOutThreePagesAndTheOffscreenArea)
{
    ASSERT_TRUE(connectScreen());
    // The sizes printed are one page (261120 bytes), three pages (783360 bytes) and 0xFF000 bytes,
    // shown as 1020 kB.
    EXPECT_NE(m_output.find("g_screensize : 261120 \n"), std::string::npos);
    EXPECT_NE(m_output.find("VRAM used: 783360\n"), std::string::npos);
    EXPECT_NE(m_output.find("VRAM size: 1020 kB\n"), std::string::npos);
    EXPECT_NE(m_output.find("width: 480, height: 272, id: simfb\n"), std::string::npos);
    // The last 10 characters are exactly the closing line.
    EXPECT_EQ(m_output.substr(m_output.size() - 10), "connected\n");
    uint16_t *base = reinterpret_cast<uint16_t *>(m_screen->mappingBase());
    EXPECT_EQ(screenPages[0], base);
    EXPECT_EQ(screenPages[1], base + 480 * 272);
    EXPECT_EQ(screenPages[2], base + 2 * 480 * 272);
    // The pages follow one another from the start of the mapping in steps of 480 * 272 pixels, and
    // the off-screen area begins right after the third.
    EXPECT_EQ(offscreenVram, base + 3 * 480 * 272);
    EXPECT_EQ(framebufferDims, (BufferDims{480, 272}));
    EXPECT_EQ(drawBuffer, screenPages[0]);
    EXPECT_EQ(drawPageIndex, 0);
    // base() stays null even though a mapping exists; mappingBase() is where the pages live.
    EXPECT_EQ(m_screen->base(), nullptr);
    EXPECT_EQ(m_screen->width(), 480);
    // 960 bytes is one row of 480 two-byte pixels.
    EXPECT_EQ(m_screen->linestep(), 960);
    EXPECT_EQ(m_screen->pixelFormat(), QImage::Format_RGB16);
    EXPECT_EQ(m_screen->physicalWidth(), 89);
    EXPECT_EQ(m_screen->physicalHeight(), 50);
    EXPECT_EQ(m_screen->mmToPixels(5), 26);
    // With linuxFbScreen set, the free mmToPixels agrees with the screen's own result (26). With
    // it cleared it gives 27, which tells the two paths apart.
    linuxFbScreen = m_screen;
    EXPECT_EQ(mmToPixels(5), 26);
    linuxFbScreen = nullptr;
    EXPECT_EQ(mmToPixels(5), 27);
}

TEST_F(ScreenTest, FlipsRotatePageRolesAndPanAtVerticalBlank)
{
    ASSERT_TRUE(connectScreen());
    fillRect(0, 0, 10, 5, 0xF800);
    EXPECT_EQ(filePixel(0, 479, 271), 0xF800);
    // A flip shows the page just drawn and moves drawing on: after the first flip, page 0 is
    // shown, page 1 is drawn and page 2 is next.
    flipScreenBuffers();
    EXPECT_EQ(framebuffer()->shownPage(), 0);
    EXPECT_EQ(framebuffer()->lastPanActivate(), 16u);
    EXPECT_EQ(drawPageIndex, 1);
    EXPECT_EQ(drawBuffer, screenPages[1]);
    EXPECT_EQ(nextDrawBuffer, screenPages[2]);
    EXPECT_EQ(shownBuffer, screenPages[0]);
    flipScreenBuffers();
    EXPECT_EQ(framebuffer()->shownPage(), 1);
    flipScreenBuffers();
    // Three flips cycle through the three pages once (shown 0, 1, 2). Drawing is back on page 0
    // with page 1 next, and each flip pans once.
    EXPECT_EQ(framebuffer()->shownPage(), 2);
    EXPECT_EQ(drawPageIndex, 0);
    EXPECT_EQ(nextDrawBuffer, screenPages[1]);
    EXPECT_EQ(framebuffer()->panCount(), 3);
}

// One byte less fails (FailedConnectTest).
TEST_F(ScreenTest, ExactlyThreePagesFit)
{
    vramSize = 3 * pageBytes;
    ASSERT_TRUE(connectScreen());
    EXPECT_NE(m_output.find("VRAM used: 783360\n"), std::string::npos);
}

TEST_F(ScreenTest, ConnectWithoutDeviceFails)
{
    // With the variable unset and the board reset, LinuxFbDev opens the real /dev/fb0 rather than
    // the simulated file.
    unsetenv("INSTRUMENTS_SIMBOARD");
    SimBoard::reset();
    // A PC has no /dev/fb0 that this user may open read-write in the tests.
    if (access("/dev/fb0", W_OK) == 0)
        GTEST_SKIP();
    LinuxFbDev screen(0);
    CaptureStdout();
    EXPECT_FALSE(screen.connect(QString()));
    // rfind with position 0 can only match at the start, so this checks that the output begins
    // with the message.
    EXPECT_EQ(GetCapturedStdout().rfind("can't open /dev/fb0: ", 0), 0u);
}

TEST_F(ScreenTest, AllocatorHandsOutOnlyTheMappedOffscreenArea)
{
    ASSERT_TRUE(connectScreen());
    vramAllocator.reset();
    // A zero-sized request returns the current position without advancing it, so the next request
    // gets the same pointer.
    uint16_t *first = vramAllocator.allocate(0);
    EXPECT_EQ(first, offscreenVram);
    EXPECT_EQ(vramAllocator.allocate(0), first);
    CaptureStdout();
    // Negative sizes are refused with a message of their own.
    EXPECT_EQ(vramAllocator.allocate(-1), nullptr);
    EXPECT_EQ(GetCapturedStdout(), "fb::allocate: wrong size\n");
    const int area = 3 * 480 * 272;
    // The area is 3 * 480 * 272 = 391680 pixels. Taking all but 10 leaves room for exactly 10
    // more, so 11 fails and 10 ends the area.
    EXPECT_EQ(vramAllocator.allocate(area - 10), first);
    CaptureStdout();
    EXPECT_EQ(vramAllocator.allocate(11), nullptr);
    EXPECT_EQ(GetCapturedStdout(), "fb::allocate: no memory available\n");
    EXPECT_EQ(vramAllocator.allocate(10), first + area - 10);
    // usedBytes counts bytes: 391680 two-byte pixels are 783360 bytes.
    EXPECT_EQ(vramAllocator.usedBytes(), area * 2);

    // An area that would reach past the end of the mapping (a mapping of
    // four pages) ends with the mapping.
    limitOffscreenArea(480 * 272);
    CaptureStdout();
    EXPECT_EQ(vramAllocator.allocate(480 * 272 + 1), nullptr);
    GetCapturedStdout();
    // Limited to one page, the area still accepts exactly one page.
    EXPECT_EQ(vramAllocator.allocate(480 * 272), offscreenVram);

    // After clear(), even a single pixel is refused.
    vramAllocator.clear();
    CaptureStdout();
    EXPECT_EQ(vramAllocator.allocate(1), nullptr);
    GetCapturedStdout();
}

// A buffer in the mapping that the engine knows only by its pitch ends
// where the mapping ends: of ten rows asked for, the two left are copied.
TEST_F(ScreenTest, CopiesFromTheMappingStopAtItsEnd)
{
    ASSERT_TRUE(connectScreen());
    // This is the end of the mapping as a pixel pointer; the source covers only the mapping's last
    // two rows.
    uint16_t *end = reinterpret_cast<uint16_t *>(m_screen->mappingBase() + m_screen->mappedBytes());
    uint16_t *source = end - 2 * 480;
    std::fill(source, end, uint16_t(0x1234));
    std::vector<uint16_t> target(10 * 480, 0xA5A5);
    // Asks for 480 x 10 pixels at pitch 480 from a source that starts two rows before the end.
    copyOffscreenNonRotated(target.data(), 480, 0, 0, 480, 10, source, 480, 0, 0);
    EXPECT_EQ(std::count(target.begin(), target.end(), 0x1234), 2 * 480);
    // The eight rows that would lie past the mapping keep the fill.
    EXPECT_EQ(std::count(target.begin(), target.end(), 0xA5A5), 8 * 480);
}

TEST_F(ScreenTest, VerticalBlankWaitBlocksUntilTheManualTick)
{
    writeKnobs("fb.vsync=manual\n");
    ASSERT_TRUE(connectScreen());
    SimFramebuffer *device = framebuffer();
    // -2 marks a waiter that has not returned yet, distinct from both results the wait can give, 0
    // and -1.
    std::atomic<int> result{-2};
    std::thread waiter([&] { result = waitForVSync(framebufferFd); });
    // Waiting until the device counts a waiter makes sure the tick below falls while the wait is
    // in progress.
    EXPECT_TRUE(eventually([&] { return device->waiters() != 0; }));
    EXPECT_EQ(result.load(), -2);
    device->tick();
    waiter.join();
    // The wait returns 0 after exactly one vertical blank.
    EXPECT_EQ(result.load(), 0);
    EXPECT_EQ(device->vsyncCount(), 1u);
}

// Each wait ends only after the next tick of the board's clock; how long
// after is the scheduler's business, so only that lower bound is tested.
TEST_F(ScreenTest, VerticalBlankFollowsTheMonotonicClock)
{
    writeKnobs("fb.rate=1000\n");
    ASSERT_TRUE(connectScreen());
    // At 1000 Hz a tick falls on each whole millisecond of the monotonic clock, that is every
    // 1000000 ns.
    const long long period = 1000000;
    auto now = [] {
        timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return ts.tv_sec * 1000000000LL + ts.tv_nsec;
    };
    for (int i = 0; i < 3; ++i) {
        const long long before = now();
        ASSERT_EQ(waitForVSync(framebufferFd), 0);
        // Integer division gives the millisecond index. A later index shows that at least one tick
        // boundary was crossed during the wait.
        EXPECT_GT(now() / period, before / period);
    }
    EXPECT_EQ(framebuffer()->vsyncCount(), 3u);
    // An invalid descriptor returns -1.
    EXPECT_EQ(waitForVSync(-1), -1);
}

TEST_F(ScreenTest, VerticalBlanksFallOnTheTicksOfTheBoardsClock)
{
    ASSERT_TRUE(connectScreen());
    int64_t now = 5;
    std::vector<int64_t> waits;
    // Replaces the device's clock: reads return now, and each sleep is recorded and moves now
    // forward. The waits are therefore exact, and no real time passes.
    framebuffer()->clock().set([&] { return now; },
                               [&](int64_t us) {
                                   waits.push_back(us);
                                   now += us;
                               });
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(waitForVSync(framebufferFd), 0);
    // Tick k at k / rate seconds, rounded up to the microsecond (at the
    // standard mainboard's 57.74 Hz: 17320, 34639 and 51958).
    const double rate = SimFrameRate::hertz(SimBoard::instance()->config(), "fb.rate");
    std::vector<int64_t> expected;
    // Starts at 5, the clock's first reading, so the first wait is the first tick minus 5, for
    // example 17320 - 5 = 17315 at 57.74 Hz.
    int64_t tick = 5;
    for (int k = 1; k <= 3; ++k) {
        const int64_t next = int64_t(std::ceil(k * 1e6 / rate));
        expected.push_back(next - tick);
        tick = next;
    }
    EXPECT_EQ(waits, expected);
    // Changing the board's rate takes effect on the next wait. From 51958 at 57.74 Hz, the next 20
    // ms tick is 60000, a wait of 8042.
    SimBoard::instance()->config().set("fb.rate", "50");
    ASSERT_EQ(waitForVSync(framebufferFd), 0);
    // The next tick of a 50 Hz clock: the next whole 20 ms.
    EXPECT_EQ(waits.back(), (tick / 20000 + 1) * 20000 - tick);
}

TEST_F(ScreenTest, ScreenshotIsAnUprightPngOfThePreviousPage)
{
    ASSERT_TRUE(connectScreen());
    fillRect(0, 0, 10, 5, 0xF800); // rotation 2: the panel's bottom right
    flipScreenBuffers();
    flipScreenBuffers();
    // After two flips, the page to be drawn next is page 0, the one filled above, and that is the
    // page the screenshot shows.
    ASSERT_EQ(nextDrawBuffer, screenPages[0]);
    struct CountingLock : ScreenshotLock
    {
        // Lock and unlock both add to one counter, so the expected 2 is the total number of calls.
        void lock() override { ++locks; }
        void unlock() override { ++locks; }
        int locks = 0;
    } counting;
    ScreenshotLock::install(&counting);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(saveScreenshot(&buffer));
    // Uninstalled right after the save, so no later code reaches this stack object.
    ScreenshotLock::install(nullptr);
    EXPECT_EQ(counting.locks, 2);
    EXPECT_TRUE(buffer.data().startsWith("\x89PNG"));
    QImage image;
    ASSERT_TRUE(image.loadFromData(buffer.data(), "PNG"));
    EXPECT_EQ(image.size(), QSize(480, 272));
    // Upright, as the screen is read: the drawing's corner is top left.
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xF80000u);
    EXPECT_EQ(image.pixel(9, 4) & 0xFFFFFF, 0xF80000u);
    // The fill is 10 x 5 pixels, so column 10 is already outside it.
    EXPECT_EQ(image.pixel(10, 4) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.pixel(479, 271) & 0xFFFFFF, 0u);
}
