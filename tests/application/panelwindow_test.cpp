// The simulated panel tried as a person would: a real window under Xvfb,
// looked at through a screenshot of the X screen, touched with mouse clicks.
#include "runningmeterfixture.h"
#include "support/programrun.h"
#include "support/terminalread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

bool onPath(const std::string &name)
{
    for (const char *dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        if (access((std::string(dir) + "/" + name).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

// The X screen as 32-bit pixels (0x00RRGGBB), from xwd's dump of the root
// window; empty when the dump is not a true-colour one of 3 or 4 bytes a
// pixel.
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
    // Xvfb's depth 24 dumps 3 bytes a pixel (24 bits per pixel), its lines
    // bytesPerLine apart (room for 4 bytes a pixel).
    const uint32_t bytesPerPixel = bitsPerPixel / 8;
    if ((bytesPerPixel != 3 && bytesPerPixel != 4) || bytesPerLine < width * bytesPerPixel
        || data.size() < start + size_t(bytesPerLine) * height)
        return screen;
    screen.width = int(width);
    screen.height = int(height);
    screen.pixels.resize(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const size_t o = start + size_t(y) * bytesPerLine + x * bytesPerPixel;
            uint32_t pixel = 0;
            for (uint32_t i = 0; i < bytesPerPixel; ++i) {
                const uint32_t byte = uint8_t(data[o + i]);
                pixel |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (bytesPerPixel - 1 - i));
            }
            screen.pixels[size_t(y) * width + x] = pixel;
        }
    }
    return screen;
}

// Row of the top of the lit (yellow) part of the bar in window column x,
// between the rows of its scale's top and bottom end, over two rows so that
// a grid line is not taken for it; the bottom if none is lit.
int litTop(const XScreen &screen, int x, int top, int bottom)
{
    const auto lit = [&](int y) {
        const uint32_t p = screen.at(x, y);
        return (p >> 16) >= 0xC0 && ((p >> 8) & 0xFF) >= 0xC0 && (p & 0xFF) < 0x80;
    };
    for (int y = top; y + 1 < bottom; ++y) {
        if (lit(y) && lit(y + 1))
            return y;
    }
    return bottom;
}

// Window pixels (the window at the screen's top left) that differ from the
// picture enlarged `scale` times by more than the last bits of a 16-bit
// colour's channels.
int differingPixels(const XScreen &screen, const QImage &picture, int scale)
{
    if (screen.width < picture.width() * scale || screen.height < picture.height() * scale)
        return picture.width() * picture.height() * scale * scale;
    int differing = 0;
    for (int y = 0; y < picture.height() * scale; ++y) {
        for (int x = 0; x < picture.width() * scale; ++x) {
            const uint32_t shown = screen.at(x, y);
            const QRgb drawn = picture.pixel(x / scale, y / scale);
            differing += std::abs(int(shown >> 16) - qRed(drawn)) > 8
                || std::abs(int((shown >> 8) & 0xFF) - qGreen(drawn)) > 8
                || std::abs(int(shown & 0xFF) - qBlue(drawn)) > 8;
        }
    }
    return differing;
}

// The running meter's board (calibrated) with a virtual X screen for its
// window.
class PanelWindowTest : public RunningMeterFixture
{
protected:
    void SetUp() override
    {
        if (!onPath("Xvfb") || !onPath("xdotool") || !onPath("xwd"))
            GTEST_SKIP() << "Xvfb, xdotool or xwd missing (Debian packages xvfb, xdotool, x11-apps; "
                            "scripts/deps.sh installs them): the panel window is not tried";
        RunningMeterFixture::SetUp();
        m_display = ":" + std::to_string(200 + getpid() % 700);
        m_xvfb = std::make_unique<ChildProcess>("/usr/bin/Xvfb",
                                                std::vector<std::string>{m_display, "-screen", "0", "1024x1024x24",
                                                                         "-nolisten", "tcp"},
                                                std::string(), root());
        const std::string socket = "/tmp/.X11-unix/X" + m_display.substr(1);
        ASSERT_TRUE(waitFor([&socket] { return std::filesystem::exists(socket); })) << m_xvfb->output();
        setenv("DISPLAY", m_display.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_xvfb) {
            m_xvfb->signal(SIGTERM);
            m_xvfb->waitForExit(endSeconds);
        }
        unsetenv("DISPLAY");
        RunningMeterFixture::TearDown();
    }

    // xdotool with its arguments; its output.
    std::string xdotool(const std::vector<std::string> &args)
    {
        return runProgram("/usr/bin/xdotool", args).out;
    }

    // The id of the panel window, once it is there; empty if it never comes.
    std::string panelWindow()
    {
        std::string window;
        waitFor([&] {
            window = xdotool({"search", "--name", "simulated panel"});
            return !window.empty();
        });
        return window.substr(0, window.find('\n'));
    }

    // A mouse click at a point of the window, held as a person holds it.
    // The panel queues the press, the contact and the lift as touch reports
    // that the program reads in turn, one a frame, however late.
    void click(const std::string &window, int x, int y)
    {
        xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "mousedown", "1"});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        xdotool({"mouseup", "1"});
    }

    // Clicks at a point of the window until the program says it has taken
    // the touch (`taken` shows in its output); whether it did within
    // `clickTries` clicks. The panel queues a click's press and lift as
    // touch reports that the program reads one a frame, however late: a
    // program that has fallen behind reads the two in frames running and
    // may not look at the touch between them, a tap shorter than a frame,
    // which the unit misses too, and a person taps again. A click counts as
    // missed once the program has shown `missedAfterFrames` frames after it
    // without taking it.
    bool clickUntilTaken(const std::string &window, int x, int y, ChildProcess &program, const std::string &taken)
    {
        const auto isTaken = [&] { return program.output().find(taken) != std::string::npos; };
        for (int tries = 0; tries < clickTries && !isTaken(); ++tries) {
            click(window, x, y);
            waitForShownFrames(boardPath(""), missedAfterFrames, isTaken);
        }
        return isTaken();
    }

    XScreen xScreenshot()
    {
        const std::string file = root() + "/screen.xwd";
        runProgram("/bin/sh", {"-c", "xwd -root -silent > " + file});
        return readXwd(readFile(file));
    }

    // A click on the main control bar's "Menu" key (screen (168, 448), twice
    // that in the window); the X screen once the menu is up, that is once
    // the window shows the page's light grey where the programme meter's lit
    // bar was (or after a minute).
    XScreen clickMenuKey(const std::string &window)
    {
        click(window, 2 * 168, 2 * 448);
        XScreen screen;
        waitFor([&] {
            screen = xScreenshot();
            return (screen.at(200, 400) & 0xC0C0C0) == 0xC0C0C0;
        });
        return screen;
    }

    static constexpr int clickTries = 5;
    // About a second at the panel's rate: the reports of a click are read
    // within a few frames once the panel has written them.
    static constexpr int missedAfterFrames = 60;

    std::string m_display;
    std::unique_ptr<ChildProcess> m_xvfb;
};

// A board without a calibration file: the window opens at twice the panel's
// size, shows the calibration screen, and three clicks at its marks
// calibrate the touch panel exactly as the board's own file does.
TEST_F(PanelWindowTest, OpensShowsTheScreenAndTakesClicksAsTouches)
{
    std::filesystem::remove(boardPath("configfs/touchscreen/pointercal-9-90.txt"));
    std::filesystem::remove(boardPath("configfs/touchscreen/pointercal-9-0.txt"));
    writeKnobs(std::string("panel.program=") + SIMPANEL_PROGRAM + "\n");
    ChildProcess meter(program, {"instruments"}, m_dir, appPath("bin"),
                       {"DISPLAY=" + m_display, "WAYLAND_DISPLAY="});
    ASSERT_TRUE(meter.waitForOutput("Initialization finished.", startSeconds)) << meter.output();
    ASSERT_NE(meter.output().find("simulated panel: window"), std::string::npos) << meter.output();
    const std::string window = panelWindow();
    ASSERT_FALSE(window.empty());
    // The screen and the strip of remote-input keys beside it.
    EXPECT_NE(xdotool({"getwindowgeometry", window}).find("640x960"), std::string::npos);

    // The window shows the frame buffer upright: the instruction text in
    // white about the middle, the first mark near the top left.
    const auto whiteInMiddle = [](const XScreen &screen) {
        int count = 0;
        for (int y = 400; y < 560; ++y)
            for (int x = 0; x < 544; ++x)
                count += screen.at(x, y) == 0xFFFFFF;
        return count;
    };
    const auto markPixels = [](const XScreen &screen) {
        int count = 0;
        for (int y = 60; y < 130; ++y)
            for (int x = 20; x < 90; ++x)
                count += screen.at(x, y) != 0;
        return count;
    };
    XScreen screen;
    waitFor([&] {
        screen = xScreenshot();
        return screen.width >= 544 && whiteInMiddle(screen) > 500 && markPixels(screen) > 40;
    });
    ASSERT_GE(screen.width, 544);
    EXPECT_GT(whiteInMiddle(screen), 500);
    EXPECT_GT(markPixels(screen), 40);

    // The marks of the 272 x 480 portrait screen, at twice the size, each
    // clicked until the program has taken it.
    const struct
    {
        int x;
        int y;
        const char *taken;
    } marks[] = {{54, 96, "calibration top left: "},
                 {490, 96, "calibration top right: "},
                 {490, 864, "calibration bottom right: 47 245"}};
    for (const auto &mark : marks)
        ASSERT_TRUE(clickUntilTaken(window, mark.x, mark.y, meter, mark.taken)) << meter.output();
    meter.write("q\n");
    EXPECT_EQ(meter.waitForExit(endSeconds), 0);
    EXPECT_EQ(readFile(boardPath("configfs/touchscreen/pointercal-9-90.txt")), "0 65536 0 -65536 0 31391744 65536\n");
}

// A calibrated board with the control bars up for good: the window shows
// the programme meter reading the steady sine (-18 dBFS), and a click on the
// main bar's "Menu" key (screen (168, 448), twice that in the window) opens
// the main menu, as a touch there does; the window then shows the board's
// shown page pixel for pixel at twice the size.
TEST_F(PanelWindowTest, AClickOnTheControlBarsMenuKeyOpensTheMainMenu)
{
    writeFile(root() + "/configfs/global.xml",
              "<GlobalConfig>\n\t<ControlbarMode>ControlbarModePermanent</ControlbarMode>\n</GlobalConfig>\n");
    m_knobs += std::string("panel.program=") + SIMPANEL_PROGRAM + "\n";
    auto meter = start({"DISPLAY=" + m_display, "WAYLAND_DISPLAY="});
    ASSERT_TRUE(meter->waitForOutput("Starting application.", startSeconds)) << meter->output();
    const std::string window = panelWindow();
    ASSERT_FALSE(window.empty());

    // Both bars (screen columns 100 and 200) stand at the sine's level on
    // their -60 to 0 dBFS scale, whose 0 dB line is window row 74 and whose
    // -60 dB end row 556; the bars rise within a few frames of the start.
    const int top = 74;
    const int bottom = 556;
    const double expected = top + (bottom - top) * 18.0 / 60.0;
    const int bars[] = {200, 400};
    XScreen screen;
    waitFor([&] {
        screen = xScreenshot();
        return screen.width >= 544 && std::abs(litTop(screen, bars[0], top, bottom) - expected) <= 6
            && std::abs(litTop(screen, bars[1], top, bottom) - expected) <= 6;
    });
    ASSERT_GE(screen.width, 544);
    for (int x : bars)
        EXPECT_NEAR(litTop(screen, x, top, bottom), expected, 6.0) << "bar at window column " << x;

    screen = clickMenuKey(window);
    const QImage picture = screenshot();
    meter->write("q\n");
    EXPECT_EQ(meter->waitForExit(endSeconds), 0) << meter->output();
    EXPECT_TRUE(matchesReference(picture, reference("mainmenu")));
    EXPECT_EQ(differingPixels(screen, picture, 2), 0);
}

// A fresh unit as it leaves the factory: the shipped device folder's working
// folder (with the unit's factory preset), default device settings, the
// standard mainboard. No touch pops the control bars up on this mainboard,
// so they stay up, and a click on the main bar's "Menu" key opens the main
// menu, which offers the factory preset's editors.
TEST_F(PanelWindowTest, AFreshUnitsMenuKeyOpensTheMainMenu)
{
    for (const auto &entry : std::filesystem::directory_iterator(std::string(TEST_SOURCE_DIR) + "/device/app/bin"))
        std::filesystem::copy_file(entry.path(), appPath("bin/" + entry.path().filename().string()));
    m_knobs += std::string("panel.program=") + SIMPANEL_PROGRAM + "\n";
    auto meter = start({"DISPLAY=" + m_display, "WAYLAND_DISPLAY="});
    ASSERT_TRUE(meter->waitForOutput("Starting application.", startSeconds)) << meter->output();
    const std::string window = panelWindow();
    ASSERT_FALSE(window.empty());
    // The measuring screen takes presses again a few frames after it is
    // built.
    waitForFrames(10);

    const XScreen screen = clickMenuKey(window);
    const QImage picture = screenshot();
    meter->write("q\n");
    EXPECT_EQ(meter->waitForExit(endSeconds), 0) << meter->output();
    EXPECT_EQ(meter->output().find("not loaded"), std::string::npos) << meter->output();
    EXPECT_TRUE(matchesReference(picture, reference("mainmenu-factorypreset")));
    EXPECT_EQ(differingPixels(screen, picture, 2), 0);
}

// The remote-input keys beside the screen drive the unit's remote inputs:
// while "Pin 2" is held down, the serial test console reads remote input
// P0 low (active), and high again once it is let go.
TEST_F(PanelWindowTest, TheRemoteInputKeysDriveTheRemoteInputs)
{
    m_knobs += std::string("panel.program=") + SIMPANEL_PROGRAM + "\ngpio.123=0\n";
    auto meter = start({"DISPLAY=" + m_display, "WAYLAND_DISPLAY="});
    ASSERT_TRUE(meter->waitForOutput("Starting application.", startSeconds)) << meter->output();
    const std::string window = panelWindow();
    ASSERT_FALSE(window.empty());
    std::string name;
    waitFor([&] {
        std::ifstream in(boardPath("ttyS0.pty"));
        in >> name;
        return !name.empty();
    });
    ASSERT_FALSE(name.empty()) << meter->output();
    const int fd = open(name.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0) << name;
    const auto answer = [fd](const std::string &command) {
        EXPECT_EQ(write(fd, command.data(), command.size()), ssize_t(command.size()));
        return readTerminalUntil(fd, "\r", programStateSeconds);
    };
    // The pins read `pins` once the panel's key has reached the board (the
    // window's line is read with the next touch report).
    const auto pinsRead = [&answer](const std::string &pins) {
        std::string read;
        waitFor([&] {
            read = answer("RD_GPIO_\r");
            return read == "RD_GPIO_" + pins + "\r";
        });
        return read;
    };
    // The greeting, whole, then the pins as the unit leaves them: all high.
    EXPECT_EQ(readTerminalUntil(fd, serialConsoleGreeting, programStateSeconds), serialConsoleGreeting);
    EXPECT_EQ(answer("RD_GPIO_\r"), "RD_GPIO_31\r");

    // "Pin 2", the first key of the strip right of the 544-pixel screen.
    xdotool({"mousemove", "--window", window, "592", "48", "mousedown", "1"});
    EXPECT_EQ(pinsRead("30"), "RD_GPIO_30\r");
    xdotool({"mouseup", "1"});
    EXPECT_EQ(pinsRead("31"), "RD_GPIO_31\r");
    close(fd);
    meter->write("q\n");
    EXPECT_EQ(meter->waitForExit(endSeconds), 0) << meter->output();
}

// The USB stick's key below the remote-input keys plugs the board's stick
// while the meter runs, and a second click pulls it: the board's
// /proc/mounts names the stick's mount point, and then no longer.
TEST_F(PanelWindowTest, TheUsbKeyPlugsAndPullsTheStick)
{
    m_knobs += std::string("panel.program=") + SIMPANEL_PROGRAM + "\n";
    auto meter = start({"DISPLAY=" + m_display, "WAYLAND_DISPLAY="});
    ASSERT_TRUE(meter->waitForOutput("Starting application.", startSeconds)) << meter->output();
    const std::string window = panelWindow();
    ASSERT_FALSE(window.empty());
    const auto plugged = [this] { return readFile(boardPath("proc/mounts")).find(" /usb/a1 ") != std::string::npos; };
    EXPECT_FALSE(plugged());

    // The key's middle: right of the 544-pixel screen, below "Pin 6".
    click(window, 592, 440);
    EXPECT_TRUE(waitFor(plugged)) << meter->output();
    // The window shows the key's new state before the next click counts it.
    const auto keyIsGreen = [this] {
        const XScreen screen = xScreenshot();
        return screen.width > 600 && (screen.at(560, 420) >> 8 & 0xFF) > 0x70 && (screen.at(560, 420) >> 16) < 0x40;
    };
    EXPECT_TRUE(waitFor(keyIsGreen));
    click(window, 592, 440);
    EXPECT_TRUE(waitFor([&] { return !plugged(); })) << meter->output();
    meter->write("q\n");
    EXPECT_EQ(meter->waitForExit(endSeconds), 0) << meter->output();
}

} // namespace
