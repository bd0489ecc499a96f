// The simulated panel tried as a person would: a real window under Xvfb,
// looked at through a screenshot of the X screen, touched with mouse clicks.
#include "support/childprocess.h"
#include "support/devicefolderfixture.h"
#include "support/filetext.h"
#include "support/programrun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

const char *const program = TEST_BINARY_DIR "/instruments";

bool onPath(const std::string &name)
{
    for (const char *dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        if (access((std::string(dir) + "/" + name).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

// The X screen as 32-bit pixels (0x00RRGGBB), from xwd's dump of the root
// window; empty when the dump is not the 4-bytes-a-pixel form Xvfb gives.
struct XScreen
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x] & 0xFFFFFF; }
};

uint32_t bigEndian(const std::string &data, size_t offset)
{
    return uint32_t(uint8_t(data[offset])) << 24 | uint32_t(uint8_t(data[offset + 1])) << 16 |
           uint32_t(uint8_t(data[offset + 2])) << 8 | uint32_t(uint8_t(data[offset + 3]));
}

XScreen readXwd(const std::string &data)
{
    XScreen screen;
    if (data.size() < 100)
        return screen;
    const uint32_t headerSize = bigEndian(data, 0);
    const uint32_t width = bigEndian(data, 16);
    const uint32_t height = bigEndian(data, 20);
    const uint32_t byteOrder = bigEndian(data, 28);
    const uint32_t bitsPerPixel = bigEndian(data, 44);
    const uint32_t bytesPerLine = bigEndian(data, 48);
    const uint32_t colours = bigEndian(data, 76);
    const size_t start = size_t(headerSize) + size_t(colours) * 12;
    // Xvfb's depth 24 says 24 bits per pixel but stores 4 bytes a pixel.
    if (bitsPerPixel < 24 || bytesPerLine < width * 4 || data.size() < start + size_t(bytesPerLine) * height)
        return screen;
    screen.width = int(width);
    screen.height = int(height);
    screen.pixels.resize(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const size_t o = start + size_t(y) * bytesPerLine + x * 4;
            const uint32_t b0 = uint8_t(data[o]), b1 = uint8_t(data[o + 1]), b2 = uint8_t(data[o + 2]),
                           b3 = uint8_t(data[o + 3]);
            screen.pixels[size_t(y) * width + x] =
                byteOrder == 0 ? (b3 << 24 | b2 << 16 | b1 << 8 | b0) : (b0 << 24 | b1 << 16 | b2 << 8 | b3);
        }
    }
    return screen;
}

class PanelWindowTest : public DeviceFolderFixture
{
protected:
    void SetUp() override
    {
        if (!onPath("Xvfb") || !onPath("xdotool") || !onPath("xwd"))
            GTEST_SKIP() << "Xvfb, xdotool or xwd missing (Debian packages xvfb, xdotool, x11-apps; "
                            "scripts/deps.sh installs them): the panel window is not tried";
        DeviceFolderFixture::SetUp();
        std::filesystem::create_directories(root() + "/configfs");
        m_display = ":" + std::to_string(200 + getpid() % 700);
        m_xvfb = std::make_unique<ChildProcess>("/usr/bin/Xvfb",
                                                std::vector<std::string>{m_display, "-screen", "0", "1024x1024x24",
                                                                         "-nolisten", "tcp"},
                                                std::string(), root());
        const std::string socket = "/tmp/.X11-unix/X" + m_display.substr(1);
        for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(std::filesystem::exists(socket)) << m_xvfb->output();
        setenv("DISPLAY", m_display.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_xvfb) {
            m_xvfb->signal(SIGTERM);
            m_xvfb->waitForExit(5);
        }
        unsetenv("DISPLAY");
        DeviceFolderFixture::TearDown();
    }

    // xdotool with its arguments; its output.
    std::string xdotool(const std::vector<std::string> &args)
    {
        return runProgram("/usr/bin/xdotool", args).out;
    }

    XScreen screenshot()
    {
        const std::string file = root() + "/screen.xwd";
        runProgram("/bin/sh", {"-c", "xwd -root -silent > " + file});
        return readXwd(readFile(file));
    }

    std::string m_display;
    std::unique_ptr<ChildProcess> m_xvfb;
};

// A board without a calibration file: the window opens at twice the panel's
// size, shows the calibration screen, and three clicks at its marks
// calibrate the touch panel exactly as the board's own file does.
TEST_F(PanelWindowTest, OpensShowsTheScreenAndTakesClicksAsTouches)
{
    writeKnobs(std::string("panel.program=") + SIMPANEL_PROGRAM + "\n");
    ChildProcess meter(program, {"instruments"}, m_dir, appPath("bin"),
                       {"DISPLAY=" + m_display, "WAYLAND_DISPLAY="});
    ASSERT_TRUE(meter.waitForOutput("Initialization finished.", 60)) << meter.output();
    ASSERT_NE(meter.output().find("simulated panel: window"), std::string::npos) << meter.output();
    std::string window;
    for (int i = 0; i < 500 && window.empty(); ++i) {
        window = xdotool({"search", "--name", "simulated panel"});
        if (window.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_FALSE(window.empty());
    window = window.substr(0, window.find('\n'));
    EXPECT_NE(xdotool({"getwindowgeometry", window}).find("544x960"), std::string::npos);

    // The window shows the frame buffer upright: the instruction text in
    // white about the middle, the first mark near the top left.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const XScreen screen = screenshot();
    ASSERT_GE(screen.width, 544);
    int whiteInMiddle = 0;
    for (int y = 400; y < 560; ++y)
        for (int x = 0; x < 544; ++x)
            whiteInMiddle += screen.at(x, y) == 0xFFFFFF;
    EXPECT_GT(whiteInMiddle, 500);
    int markPixels = 0;
    for (int y = 60; y < 130; ++y)
        for (int x = 20; x < 90; ++x)
            markPixels += screen.at(x, y) != 0;
    EXPECT_GT(markPixels, 40);

    // The marks of the 272 x 480 portrait screen, at twice the size.
    const std::pair<std::string, std::string> marks[] = {{"54", "96"}, {"490", "96"}, {"490", "864"}};
    for (const auto &mark : marks) {
        xdotool({"mousemove", "--window", window, mark.first, mark.second, "mousedown", "1"});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        xdotool({"mouseup", "1"});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    EXPECT_TRUE(meter.waitForOutput("calibration bottom right: 47 245", 10)) << meter.output();
    meter.write("q\n");
    EXPECT_EQ(meter.waitForExit(20), 0);
    EXPECT_EQ(readFile(boardPath("configfs/touchscreen/pointercal-9-90.txt")), "0 65536 0 -65536 0 31391744 65536\n");
}

} // namespace
