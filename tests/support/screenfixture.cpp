/*
 * Sets up the board's screen for tests and tears it down again. The test sets the display globals
 * to the board's geometry and connects a LinuxFbDev that is stored where start-up keeps its
 * screen. Tear-down disconnects that screen, clears each global that pointed into its mapping, and
 * deletes it before the board goes. filePixel() and pageImage() read the board's fb0 file
 * directly, as another process would see it.
 */
#include "screenfixture.h"

#include "view/fb.h"
#include "view/linuxfbdev.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

void ScreenFixture::TearDown()
{
    // The screen is released before the board's own tear-down, while its mapping still exists.
    releaseScreen();
    SimBoardFixture::TearDown();
}

void ScreenFixture::releaseScreen()
{
    if (m_screen)
        m_screen->disconnect();
    for (uint16_t *&page : screenPages)
        page = nullptr;
    // These globals point into the mapping, so they are cleared before the screen that owns it is
    // deleted.
    offscreenVram = drawBuffer = nextDrawBuffer = shownBuffer = nullptr;
    linuxFbScreen = nullptr;
    delete m_screen;
    m_screen = nullptr;
}

void ScreenFixture::connectScreen(const std::string &knobs)
{
    writeKnobs(knobs);
    useBoardGeometry();
    ASSERT_TRUE(connectScreen());
}

void ScreenFixture::useBoardGeometry()
{
    screenRotation = 2;
    screenWidth = appWidth = 480;
    screenHeight = appHeight = 272;
    vramSize = 0xff000;
}

bool ScreenFixture::connectScreen()
{
    if (!m_screen) {
        // Stored where start-up stores the one screen: the allocator and the
        // 2D engine find the mapping through it.
        m_screen = new LinuxFbDev(0);
        linuxFbScreen = m_screen;
    }
    // The screen's printed messages are captured so that tests can check them in m_output.
    testing::internal::CaptureStdout();
    const bool connected = m_screen->connect(QString());
    m_output = testing::internal::GetCapturedStdout();
    return connected;
}

void ScreenFixture::limitOffscreenArea(int pixels)
{
    ASSERT_NE(m_screen->mappingBase(), nullptr);
    uint8_t *end = m_screen->mappingBase() + m_screen->mappedBytes();
    // The pointer arithmetic counts in 16-bit pixels: pixels = 100 puts the area 200 bytes before
    // the end of the mapping.
    offscreenVram = reinterpret_cast<uint16_t *>(end) - pixels;
    vramAllocator.reset();
}

uint16_t ScreenFixture::filePixel(int page, int x, int y)
{
    const int pageBytes = 480 * 272 * 2;
    uint16_t value = 0;
    const int fd = ::open((m_dir + "/fb0").c_str(), O_RDONLY);
    EXPECT_GE(fd, 0);
    // Each page is 261120 bytes, so page 1 at x = 2, y = 1 is read at 261120 + (480 + 2) * 2 =
    // 262084.
    EXPECT_EQ(pread(fd, &value, 2, off_t(page) * pageBytes + (y * 480 + x) * 2), 2);
    ::close(fd);
    return value;
}

QImage ScreenFixture::pageImage(int page)
{
    const int pageBytes = 480 * 272 * 2;
    QImage image(480, 272, QImage::Format_RGB16);
    const int fd = ::open((m_dir + "/fb0").c_str(), O_RDONLY);
    EXPECT_GE(fd, 0);
    std::vector<uint16_t> pixels(480 * 272);
    EXPECT_EQ(pread(fd, pixels.data(), pageBytes, off_t(page) * pageBytes), pageBytes);
    ::close(fd);
    // The board's panel is turned by half a turn (rotation 2).
    for (int y = 0; y < 272; ++y) {
        auto *line = reinterpret_cast<uint16_t *>(image.scanLine(y));
        for (int x = 0; x < 480; ++x)
            line[x] = pixels[size_t(271 - y) * 480 + size_t(479 - x)];
    }
    return image;
}
