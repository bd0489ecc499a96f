#include "platform/systempath.h"
#include "support/filetext.h"
#include "support/linkchain.h"
#include "support/simboardfixture.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

// A fresh board folder for every test.
using SystemPathTest = SimBoardFixture;

TEST(SystemPathOnDevice, PathsAreUnchanged)
{
    unsetenv("INSTRUMENTS_SIMBOARD");
    EXPECT_EQ(SystemPath::map("/configfs/global.xml"), "/configfs/global.xml");
    EXPECT_EQ(SystemPath::map("../dsp/a.PBL"), "../dsp/a.PBL");
    EXPECT_FALSE(SystemPath::isSimulated());
}

TEST_F(SystemPathTest, AbsolutePathsStayBelowTheBoard)
{
    struct Case { const char *path; std::string expected; };
    const Case cases[] = {
        {"/configfs/global.xml", m_dir + "/configfs/global.xml"},
        {"//tmp//instruments-exit", m_dir + "/tmp/instruments-exit"},
        {"/../../etc/passwd", m_dir + "/etc/passwd"},
        {"/usb/./a/../b", m_dir + "/usb/b"},
        {"/", m_dir},
        {"/..", m_dir},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SystemPath::map(c.path), c.expected) << c.path;
}

TEST_F(SystemPathTest, RelativeAndHostPathsAreUnchanged)
{
    EXPECT_EQ(SystemPath::map("../../configfs/global.xml"), "../../configfs/global.xml");
    EXPECT_EQ(SystemPath::map("/proc/stat"), "/proc/stat");
}

TEST_F(SystemPathTest, SymbolicLinksCannotEscape)
{
    fs::create_directories(m_dir + "/usb");
    fs::create_symlink("/etc", m_dir + "/usb/abs");
    fs::create_symlink("../../../../..", m_dir + "/usb/up");
    EXPECT_EQ(SystemPath::map("/usb/abs/passwd"), m_dir + "/etc/passwd");
    EXPECT_EQ(SystemPath::map("/usb/up/etc/passwd"), m_dir + "/etc/passwd");
}

// A path the mapping cannot resolve is refused, never handed on: the kernel
// would follow the rest of a link chain, and an absolute target takes it out
// of the board.
TEST_F(SystemPathTest, PathsThatCannotBeResolvedAreRefused)
{
    TempFolder outside;
    writeFile(outside.path("file"), "host");
    struct Case
    {
        const char *what;
        int links;
        std::string target;
    };
    const Case cases[] = {
        {"41 links", 41, "file"},
        {"45 links out of the board", 45, outside.path("file")},
        {"a link to itself", 1, "l"},
        {"two links in a loop", 2, "l"},
    };
    int folder = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = "/case" + std::to_string(++folder);
        writeFile(m_dir + dir + "/file", "board");
        makeLinkChain(m_dir + dir + "/l", c.links, c.target);
        for (const std::string &path : {dir + "/l", dir + "/l/x", dir + "/l/../file"}) {
            errno = 0;
            EXPECT_EQ(SystemPath::map(path), "") << path;
            EXPECT_EQ(errno, ELOOP) << path;
        }
    }
    EXPECT_EQ(readFile(outside.path("file")), "host");

    // As many links as the kernel follows are still followed.
    makeLinkChain(m_dir + "/forty/l", 40, "/usb/file");
    EXPECT_EQ(SystemPath::map("/forty/l"), m_dir + "/usb/file");
}

// A board folder that cannot be resolved itself never becomes the host's
// root: every path below it stays below the given folder and cannot be
// opened.
TEST(SystemPathBoardFolder, UnresolvableBoardFolderKeepsPathsOffTheHost)
{
    TempFolder folder;
    makeLinkChain(folder.path("board"), 2, "board");
    setenv("INSTRUMENTS_SIMBOARD", folder.path("board").c_str(), 1);
    EXPECT_TRUE(SystemPath::isSimulated());
    const std::string mapped = SystemPath::map("/etc/passwd");
    unsetenv("INSTRUMENTS_SIMBOARD");
    EXPECT_TRUE(mapped.empty() || mapped.rfind(folder.dir(), 0) == 0) << mapped;
    EXPECT_LT(::open(mapped.c_str(), O_RDONLY), 0);
}
