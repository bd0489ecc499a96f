// The simulated board's USB stick, as the program finds one: a mount point
// below /usb/ named in the board's /proc/mounts, the stick's files below it.
#include "support/filetext.h"
#include "support/tempboard.h"

#include "platform/simboard/simboard.h"
#include "platform/simboard/simft5x06.h"
#include "platform/systempath.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const std::string StickLine = "/dev/sda1 /usb/a1 vfat rw,relatime 0 0\n";
const std::string RootLine = "/dev/root / ext3 rw 0 0\n";

// What the program reads of a file on the stick; empty when it is not there.
std::string onStick(const std::string &file)
{
    return readFile(SystemPath::map("/usb/a1/" + file));
}

// A stick left plugged by an earlier run of the board.
void leavePlugged(const TempBoard &board)
{
    std::filesystem::create_directories(board.path("usb"));
    std::filesystem::create_directory_symlink("../stick", board.path("usb/a1"));
    writeFile(board.path("proc/mounts"), RootLine + StickLine);
}

// The panel window's key, while the program reads the touch controller:
// plugged, the stick's folder shows at /usb/a1 and /proc/mounts names it,
// the lines of other mounts kept; pulled, both go and the stick keeps its
// files for the next plug. A second plug adds no second line.
TEST(SimUsbStick, ThePanelsKeyPlugsAndPullsTheStick)
{
    TempBoard board;
    writeFile(board.path("stick/zav/kv5v/preset/RADAR.XML"), "radar");
    writeFile(board.path("proc/mounts"), RootLine);
    SimFt5x06 touch(SimBoard::instance()->config());
    int pipeFds[2];
    ASSERT_EQ(pipe2(pipeFds, O_NONBLOCK), 0);
    SimFt5x06::attachLiveInput(pipeFds[0]);
    const auto panelSays = [&](const std::string &line) {
        ASSERT_EQ(write(pipeFds[1], line.data(), line.size()), ssize_t(line.size()));
        const uint8_t poll = 0xF9;
        uint8_t report[26];
        ASSERT_EQ(touch.write(&poll, 1), 0);
        ASSERT_EQ(touch.read(report, 26), 0);
    };

    panelSays("usb plug\n");
    EXPECT_EQ(readFile(board.path("proc/mounts")), RootLine + StickLine);
    EXPECT_EQ(onStick("zav/kv5v/preset/RADAR.XML"), "radar");
    panelSays("usb plug\n");
    EXPECT_EQ(readFile(board.path("proc/mounts")), RootLine + StickLine);

    panelSays("usb pull\n");
    EXPECT_EQ(readFile(board.path("proc/mounts")), RootLine);
    EXPECT_FALSE(std::filesystem::exists(SystemPath::map("/usb/a1/zav")));
    EXPECT_EQ(readFile(board.path("stick/zav/kv5v/preset/RADAR.XML")), "radar");

    // Lines that are no key of the stick change nothing.
    panelSays("usb\nusb plug now\nremote 0 down\n");
    EXPECT_EQ(readFile(board.path("proc/mounts")), RootLine);
    panelSays("usb plug\n");
    EXPECT_EQ(onStick("zav/kv5v/preset/RADAR.XML"), "radar");
    SimFt5x06::attachLiveInput(-1);
    close(pipeFds[0]);
    close(pipeFds[1]);
}

// The knob usb.plugged plugs or pulls the stick when the board starts;
// without it the stick stays as the last run left it. usb.stick names the
// folder that stands for the stick.
TEST(SimUsbStick, TheKnobPlugsOrPullsTheStickWhenTheBoardStarts)
{
    const struct
    {
        const char *knobs;
        bool pluggedBefore;
        const char *folder;
        bool plugged;
    } cases[] = {
        {"usb.plugged=1\n", false, "stick", true},
        {"usb.plugged=0\n", true, "stick", false},
        {"", true, "stick", true},
        {"", false, "stick", false},
        {"usb.stick=/media/mine\nusb.plugged=1\n", false, "media/mine", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.knobs + std::string(c.pluggedBefore ? " plugged before" : " pulled before"));
        TempBoard board(c.knobs);
        writeFile(board.path(std::string(c.folder) + "/zav/a.txt"), "a");
        if (c.pluggedBefore)
            leavePlugged(board);
        else
            writeFile(board.path("proc/mounts"), RootLine);
        ASSERT_NE(SimBoard::instance(), nullptr);
        EXPECT_EQ(readFile(board.path("proc/mounts")), RootLine + (c.plugged ? StickLine : ""));
        EXPECT_EQ(onStick("zav/a.txt"), c.plugged ? "a" : "");
    }
}

// A mount point that holds files is not the stick's: the stick is not
// plugged and the board says why.
TEST(SimUsbStick, AMountPointThatHoldsFilesIsNotTaken)
{
    TempBoard board("usb.plugged=1\n");
    writeFile(board.path("usb/a1/own.txt"), "own");
    writeFile(board.path("proc/mounts"), RootLine);
    testing::internal::CaptureStderr();
    ASSERT_NE(SimBoard::instance(), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the USB stick is not plugged"), std::string::npos);
    EXPECT_EQ(readFile(board.path("proc/mounts")), RootLine);
    EXPECT_EQ(onStick("own.txt"), "own");
}

} // namespace
