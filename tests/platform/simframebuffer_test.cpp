/*
 * Tests the simulated framebuffer through DeviceFile, using the same open, ioctl and mmap calls
 * the program makes. Its geometry comes from fb.* knobs. Its memory is the file fb0 in the board
 * folder, shared with every mapping. Pans are checked against the page count and echoed to
 * fb0.shown. Failure knobs change results while descriptors stay open. The last test swaps in a
 * fake clock and counts vertical blanks and DSP frames over 100 s for several unit variants.
 */
#include "support/filetext.h"
#include "platform/devicefile.h"
#include "platform/simboard/simboard.h"
#include "platform/boardinterface/spiinterface.h"
#include "platform/simboard/simframebuffer.h"
#include "platform/simboard/simspidsp.h"
#include "support/simboardfixture.h"
#include "support/tempboard.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/fb.h>
#include <sys/mman.h>
#include <unistd.h>

using SimFramebufferTest = SimBoardFixture;

TEST_F(SimFramebufferTest, GeometryFromKnobsAndAtLeastSixPages)
{
    // fb.pages=2 asks for two pages, yet the sizes below expect six, because the device keeps at
    // least six.
    writeKnobs("fb.xres=800\nfb.yres=480\nfb.pages=2\n");
    // Whatever the open writes to stderr is captured and thrown away.
    testing::internal::CaptureStderr();
    const int fd = DeviceFile::open("/dev/fb0", O_RDWR);
    testing::internal::GetCapturedStderr();
    ASSERT_GE(fd, 0);
    fb_var_screeninfo var;
    fb_fix_screeninfo fix;
    // These fetch the variable and fixed screen info as linux/fb.h defines them.
    ASSERT_EQ(DeviceFile::ioctl(fd, 0x4600, &var), 0);
    ASSERT_EQ(DeviceFile::ioctl(fd, 0x4602, &fix), 0);
    EXPECT_EQ(var.xres, 800u);
    EXPECT_EQ(var.yres, 480u);
    // 16 bits per pixel with red at bit 11 and a 6-bit green: the RGB565 layout.
    EXPECT_EQ(var.bits_per_pixel, 16u);
    EXPECT_EQ(var.red.offset, 11u);
    EXPECT_EQ(var.green.length, 6u);
    // Worked numbers: 800 × 480 pixels × 2 bytes is 768000 bytes a page, and six pages give
    // 4608000. One line is 800 × 2 = 1600 bytes.
    EXPECT_EQ(fix.smem_len, 800u * 480 * 2 * 6);
    EXPECT_EQ(fix.line_length, 1600u);
    // The pages are stacked vertically in the virtual screen, which is how a pan's yoffset picks a
    // page.
    EXPECT_EQ(var.yres_virtual, 480u * 6);
    // The backing file is exactly as large as the reported memory.
    EXPECT_EQ(std::filesystem::file_size(m_dir + "/fb0"), fix.smem_len);
    DeviceFile::close(fd);
}

TEST_F(SimFramebufferTest, MappingIsTheSharedFileAndPansAreChecked)
{
    const int fd = DeviceFile::open("/dev/fb0", O_RDWR);
    ASSERT_GE(fd, 0);
    // With no knobs, the default 480 × 272 panel applies, so this is the whole six-page memory.
    const size_t length = 480 * 272 * 2 * 6;
    void *p = DeviceFile::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ASSERT_NE(p, MAP_FAILED);
    // Index 480 × 272 + 1 is the second pixel of page 1. Reading the file at twice that byte
    // offset shows the mapping writes straight into the shared file.
    static_cast<uint16_t *>(p)[480 * 272 + 1] = 0xBEEF;
    uint16_t seen = 0;
    const int file = ::open((m_dir + "/fb0").c_str(), O_RDONLY);
    ASSERT_EQ(pread(file, &seen, 2, (480 * 272 + 1) * 2), 2);
    EXPECT_EQ(seen, 0xBEEF);
    ::close(file);
    // A mapping one byte longer than the memory is refused.
    EXPECT_EQ(DeviceFile::mmap(nullptr, length + 1, PROT_READ, MAP_SHARED, fd, 0), MAP_FAILED);

    fb_var_screeninfo var;
    ASSERT_EQ(DeviceFile::ioctl(fd, 0x4600, &var), 0);
    // Each row holds the yoffset asked for, the ioctl's result, the page shown afterwards and the
    // number of successful pans so far.
    const struct
    {
        uint32_t yoffset;
        int result;
        int shown;
        int pans; // the pans taken so far
    } pans[] = {{272, 0, 1, 1}, {544, 0, 2, 2}, {5 * 272, 0, 5, 3}, {6 * 272, -1, 5, 3}, {100, -1, 5, 3}};
    SimFramebuffer *device = framebuffer();
    for (const auto &pan : pans) {
        var.yoffset = pan.yoffset;
        EXPECT_EQ(DeviceFile::ioctl(fd, 0x4606, &var), pan.result) << pan.yoffset;
        EXPECT_EQ(device->shownPage(), pan.shown);
        // Recorded for viewers and screenshots outside the program, and
        // for a test that counts the frames shown.
        char line[48];
        // The expected status line has the shown page in width 6, the panel size, and the pan
        // count in width 10.
        std::snprintf(line, sizeof(line), "%6d    480    272 %10d\n", pan.shown, pan.pans);
        EXPECT_EQ(readFile(m_dir + "/fb0.shown"), line);
    }
    // After the two failed pans, yoffset still holds the last accepted page.
    EXPECT_EQ(DeviceFile::ioctl(fd, 0x4600, &var), 0);
    EXPECT_EQ(var.yoffset, 5u * 272);
    EXPECT_EQ(DeviceFile::munmap(p, length), 0);
    DeviceFile::close(fd);
}

// The failure knobs act when the device does, and the open count follows
// every open and close, also several at once.
TEST_F(SimFramebufferTest, FailureKnobsAndTheOpenCount)
{
    // The device pointer can be taken before any open. openCount counts the descriptors open right
    // now.
    SimFramebuffer *device = framebuffer();
    const int first = DeviceFile::open("/dev/fb0", O_RDWR);
    const int second = DeviceFile::open("/dev/fb0", O_RDWR);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_EQ(device->openCount(), 2);

    const size_t length = 480 * 272 * 2;
    // The knob is changed in the live config, and the very next mmap sees it without a reset.
    board().config().set("fb.fail.mmap", "1");
    errno = 0;
    EXPECT_EQ(DeviceFile::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, first, 0), MAP_FAILED);
    EXPECT_EQ(errno, EINVAL);
    board().config().set("fb.fail.mmap", "0");
    void *p = DeviceFile::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, first, 0);
    ASSERT_NE(p, MAP_FAILED);
    EXPECT_EQ(DeviceFile::munmap(p, length), 0);

    board().config().set("fb.fail.open", "1");
    errno = 0;
    EXPECT_EQ(DeviceFile::open("/dev/fb0", O_RDWR), -1);
    // A refused open reports ENOENT and leaves the count unchanged.
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(device->openCount(), 2);
    DeviceFile::close(second);
    EXPECT_EQ(device->openCount(), 1);
    DeviceFile::close(first);
    EXPECT_EQ(device->openCount(), 0);
}

// Without rate knobs the panel's vertical blanks and the processors' frames
// come at the display rate of the unit the board stands for, the rate the
// program's timing assumes: 57.74 Hz on the standard mainboard and on a
// KV5-SDI unit, else 59.08 Hz with the 7-inch panel and 59.95 Hz with the
// others, the SDI mainboard among them. A knob sets either rate, decimals
// allowed.
TEST(SimFrameRateTest, VerticalBlanksAndProcessorFramesComeAtTheUnitsRate)
{
    // Counts are per 100 s, so 57.74 Hz gives 5774. Each row runs on its own TempBoard built from
    // its knobs.
    const struct
    {
        const char *knobs;
        int blanks, frames; // in 100 s
    } cases[] = {
        {"", 5774, 5774},
        {"gpio.92=0\ngpio.93=0\ngpio.94=0\n", 5995, 5995},
        {"gpio.92=0\ngpio.93=0\ngpio.94=0\nunit.kv5sdi=1\n", 5774, 5774},
        {"gpio.92=0\n", 5995, 5995},
        {"gpio.92=0\nfb.xres=800\nfb.yres=480\n", 5908, 5908},
        {"fb.rate=50\nspi.framerate=59.5\n", 5000, 5950},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.knobs);
        TempBoard board(c.knobs);
        testing::internal::CaptureStderr();
        const int fb = DeviceFile::open("/dev/fb0", O_RDWR);
        const int spi = DeviceFile::open("/dev/spi", O_RDWR);
        testing::internal::GetCapturedStderr();
        ASSERT_GE(fb, 0);
        ASSERT_GE(spi, 0);
        // With the fake clock, a wait only moves now forward, never back, so 100 simulated seconds
        // pass at once and the counts come out exact.
        int64_t now = 0;
        const auto clockNow = [&now] { return now; };
        const auto clockWait = [&now](int64_t us) { now += us > 0 ? us : 0; };
        SimBoard::instance()->deviceAs<SimFramebuffer>("/dev/fb0")->clock().set(clockNow, clockWait);
        SimBoard::instance()->deviceAs<SimSpiDsp>("/dev/spi")->clock().set(clockNow, clockWait);

        int blanks = 0;
        // Each wait returns at the next blank. Blanks are counted until 100 s, that is 100000000
        // µs, have passed.
        while (now < 100000000) {
            ASSERT_EQ(DeviceFile::ioctl(fb, 0x40044620, nullptr), 0); // FBIO_WAITFORVSYNC
            ++blanks;
        }
        EXPECT_EQ(blanks, c.blanks);

        // A task list of one word a frame, fetched a second at a time.
        now = 0;
        std::vector<int> entries = {0, 0, 0, 0, 1, 0};
        TaskListRequest list{0, entries.data(), 1, 1};
        ASSERT_EQ(DeviceFile::ioctl(spi, SpiStartTaskListRequest, &list), 0);
        // 150 ints leave room for the frames of one second at one word each.
        std::vector<int> buffer(150);
        int *buffers[2] = {buffer.data(), nullptr};
        int frames = 0;
        // Each pass advances one second and then fetches. fetch.frames is the number of frames
        // delivered, so 100 passes sum to frames per 100 s.
        for (int second = 0; second < 100; ++second) {
            now += 1000000;
            TaskListDataRequest fetch{buffers, 0};
            ASSERT_EQ(DeviceFile::ioctl(spi, SPI_DSP_GET_TASKLIST_DATA, &fetch), 0);
            frames += fetch.frames;
        }
        EXPECT_EQ(frames, c.frames);
        DeviceFile::close(spi);
        DeviceFile::close(fb);
    }
}
