/*
 * Implements ViewFixture. SetUp adds a Qt GUI application, a standard-board settings host, a
 * connected screen and the two fonts on top of SettingsScreenFixture, then turns the screen to
 * rotation 2. TearDown clears the picture cache and drops the host before the base fixture tears
 * down. setRotation resets the screen size, clip, picture cache and video memory, and points
 * drawing at a cleared page 0. pixel and logicalImage read that page back through Rotation in
 * logical coordinates, which lets pictureInEveryRotation compare the same drawing across all four
 * rotations.
 */
#include "viewfixture.h"

#include "instrumentview/bargraphics.h"
#include "instrumentview/barview.h"
#include "view/fastfont.h"
#include "view/fb.h"
#include "view/linuxfbdev.h"
#include "view/rotation.h"
#include "view/sm502instructionemulation.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

void ensureGuiApplication()
{
    // Only one QGuiApplication may exist per process, so later tests reuse the first.
    if (QGuiApplication::instance())
        return;
    // Falls back to the offscreen platform so tests run without a display, unless the environment
    // already names a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication keeps references to argc and argv for its whole lifetime.
    static int argc = 1;
    static char name[] = "test_instrumentview";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

const char *const testScaleLines[] = {
    "@ScaleName TestPpm",
    "@unit dB",
    ":-50, 0, , *, , , , -50, -44",
    ":-45, 100, , , *, , , , ",
    ":-40, 200, , *, , , , -40, -34",
    ":-30, 400, , *, , , , -30, -24",
    ":-20, 600, , *, , , , -20, -14",
    ":-15, 700, , , , *, , , ",
    ":-10, 800, , *, , , , -10, -4",
    ":-5, 900, , *, , , , -5, +1",
    ":0, 1000, *, *, , , , 0, +6",
};

} // namespace

void ViewFixture::SetUp()
{
    SettingsScreenFixture::SetUp();
    ensureGuiApplication();
    m_settingsHost = std::make_unique<StandardBoardHost>();
    connectScreen("");
    // The fonts are created on the first SetUp and kept for every later test.
    if (!fastFont10) {
        fastFont10 = new FastFont(10);
        fastFont14 = new FastFont(14);
    }
    setRotation(2);
}

void ViewFixture::TearDown()
{
    clearBarGraphicsCache();
    m_settingsHost.reset();
    SettingsScreenFixture::TearDown();
}

void ViewFixture::setRotation(int rotation)
{
    screenRotation = rotation;
    const bool portrait = isPortraitRotation(rotation);
    // Portrait rotations give a 272 × 480 screen, and the others give 480 × 272.
    screenWidth = appWidth = portrait ? 272 : 480;
    screenHeight = appHeight = portrait ? 480 : 272;
    resetClipRect();
    clearBarGraphicsCache();
    vramAllocator.reset();
    drawPageIndex = 0;
    drawBuffer = screenPages[0];
    clearPage();
}

void ViewFixture::clearPage(uint16_t color)
{
    fillRect(0, 0, screenWidth, screenHeight, color);
}

QImage ViewFixture::pictureInEveryRotation(uint16_t background, int width, int height,
                                           const std::function<void()> &draw, const std::string &label)
{
    QImage first;
    for (int rotation = 0; rotation < 4; ++rotation) {
        setRotation(rotation);
        clearPage(background);
        draw();
        const QImage image = logicalImage(0, 0, width, height);
        // Rotation 0 sets the reference picture, and each later rotation must match it pixel for
        // pixel.
        if (rotation == 0)
            first = image;
        else
            EXPECT_TRUE(image == first) << label << " differs in rotation " << rotation;
    }
    return first;
}

uint16_t ViewFixture::pixel(int x, int y) const
{
    const Rotation rotation(screenRotation, framebufferDims.width, framebufferDims.height);
    const Point device = rotation.toDevice(Point{x, y});
    // The device point indexes the page row by row, with the framebuffer width as its stride.
    return drawBuffer[size_t(device.y) * size_t(framebufferDims.width) + size_t(device.x)];
}

int ViewFixture::litExtent(const BarView &bar, const std::vector<uint16_t> &colors) const
{
    int extent = 0;
    for (int i = 0; i < bar.m_height; ++i) {
        // i counts up from the bar's base, and extent keeps the highest lit i + 1 in either
        // column. For example, pixels lit up to i = 9 give 10, even if a tick hides i = 5 in
        // column 1.
        for (int column = 1; column <= 2; ++column) {
            const uint16_t p = pixel(bar.m_x0 + column, bar.m_y0 + bar.m_height - 1 - i);
            if (std::find(colors.begin(), colors.end(), p) != colors.end())
                extent = i + 1;
        }
    }
    return extent;
}

QImage ViewFixture::logicalImage(int x, int y, int width, int height) const
{
    QImage image(width, height, QImage::Format_RGB16);
    for (int j = 0; j < height; ++j) {
        auto *line = reinterpret_cast<uint16_t *>(image.scanLine(j));
        for (int i = 0; i < width; ++i)
            line[i] = pixel(x + i, y + j);
    }
    return image;
}

const MeterScale *ViewFixture::testScale()
{
    // Built once on the first call and shared by every test after it.
    static const std::unique_ptr<MeterScale> scale = [] {
        auto built = std::make_unique<MeterScale>();
        built->loadLines(QStringLiteral("TestPpm"), testScaleLines, int(std::size(testScaleLines)));
        return built;
    }();
    return scale.get();
}

std::string ViewFixture::reference(const std::string &name)
{
    return std::string(TEST_SOURCE_DIR) + "/tests/instrumentview/reference/" + name + ".png";
}
