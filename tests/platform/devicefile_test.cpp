#include "platform/devicefile.h"
#include "platform/simboard/simboard.h"
#include "platform/systempath.h"
#include "support/filetext.h"
#include "support/linkchain.h"
#include "support/tempboard.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(DeviceFile, OtherAbsolutePathsOpenBelowTheBoard)
{
    TempBoard board;
    ASSERT_EQ(mkdir(board.path("tmp").c_str(), 0755), 0);
    const int fd = DeviceFile::open("/tmp/../tmp/log.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(DeviceFile::isSimulated(fd));
    EXPECT_EQ(DeviceFile::write(fd, "hello", 5), 5);
    DeviceFile::close(fd);
    EXPECT_EQ(readFile(board.path("tmp/log.txt")), "hello");
    // A device file the board does not simulate is not the host's either.
    EXPECT_EQ(DeviceFile::open("/dev/null", O_RDWR), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST(DeviceFile, WithoutTheBoardItIsTheSystem)
{
    unsetenv("INSTRUMENTS_SIMBOARD");
    SimBoard::reset();
    EXPECT_EQ(SimBoard::instance(), nullptr);
    const int fd = DeviceFile::open("/dev/null", O_RDWR);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(DeviceFile::isSimulated(fd));
    EXPECT_EQ(DeviceFile::write(fd, "x", 1), 1);
    EXPECT_EQ(DeviceFile::close(fd), 0);
    EXPECT_EQ(DeviceFile::open("/dev/gpio-that-is-not-here", O_RDWR), -1);
    EXPECT_EQ(errno, ENOENT);
}

// A path whose links the mapping cannot follow to the end is not opened at
// all, with the error the kernel gives for too many links: neither a file nor
// a simulated device reached that way, nor anything outside the board.
TEST(DeviceFile, PathsTheMappingRefusesFailWithTooManyLinks)
{
    TempBoard board;
    TempFolder outside;
    writeFile(outside.path("file"), "host");
    makeLinkChain(board.path("l"), 45, outside.path("file"));
    makeLinkChain(board.path("dev/gpio"), 45, outside.path("file"));
    makeLinkChain(board.path("tmp/loop"), 2, "loop");
    struct Case
    {
        const char *path;
        int flags;
    };
    const Case cases[] = {
        {"/l", O_RDWR},
        {"/l", O_WRONLY | O_CREAT | O_TRUNC},
        {"/dev/gpio", O_RDWR},
        {"/tmp/loop", O_RDONLY},
        {"/tmp/loop/log.txt", O_WRONLY | O_CREAT},
    };
    for (const Case &c : cases) {
        errno = 0;
        EXPECT_EQ(DeviceFile::open(c.path, c.flags, 0644), -1) << c.path;
        EXPECT_EQ(errno, ELOOP) << c.path;
    }
    EXPECT_EQ(readFile(outside.path("file")), "host");
}

// A descriptor that outlives its board answers EBADF instead of reaching a
// device that is gone.
TEST(DeviceFile, DescriptorsOfADroppedBoardAreDead)
{
    int fd;
    {
        TempBoard board;
        fd = DeviceFile::open("/dev/watchdog", O_RDWR);
        ASSERT_GE(fd, 0);
        SimBoard::reset();
        char c = 'V';
        EXPECT_EQ(DeviceFile::write(fd, &c, 1), -1);
        EXPECT_EQ(errno, EBADF);
        EXPECT_EQ(DeviceFile::ioctl(fd, 0x80045705, 0ul), -1);
        EXPECT_EQ(errno, EBADF);
        EXPECT_EQ(DeviceFile::lseek(fd, 0, SEEK_SET), -1);
        EXPECT_EQ(DeviceFile::close(fd), 0);
        EXPECT_EQ(DeviceFile::close(fd), -1);
        EXPECT_EQ(errno, EBADF);
        // The new board's watchdog is free to open.
        const int again = DeviceFile::open("/dev/watchdog", O_RDWR);
        EXPECT_GE(again, 0);
        DeviceFile::close(again);
    }
    EXPECT_EQ(DeviceFile::read(fd + 12345, nullptr, 0), -1);
    EXPECT_EQ(errno, EBADF);
}

// A relative board folder is fixed once: a later chdir does not move it.
TEST(DeviceFile, RelativeBoardFolderBecomesAbsolute)
{
    TempFolder parent;
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    ASSERT_EQ(chdir(parent.dir().c_str()), 0);
    ASSERT_EQ(mkdir("board", 0755), 0);
    setenv("INSTRUMENTS_SIMBOARD", "./board/", 1);
    SimBoard::reset();
    const std::string expected = parent.dir() + "/board";
    EXPECT_EQ(SystemPath::simBoardDir(), expected);
    EXPECT_EQ(std::string(getenv("INSTRUMENTS_SIMBOARD")), expected);
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(SystemPath::map("/configfs/global.xml"), expected + "/configfs/global.xml");
    const int fd = DeviceFile::open("/dev/environment", O_RDWR);
    EXPECT_GE(fd, 0);
    DeviceFile::close(fd);
    EXPECT_EQ(readFile(expected + "/dev/environment").size(), 0x40000u);
    ASSERT_EQ(chdir(cwd), 0);
    SimBoard::reset();
    unsetenv("INSTRUMENTS_SIMBOARD");
}

} // namespace
