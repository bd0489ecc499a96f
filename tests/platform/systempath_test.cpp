#include "platform/systempath.h"
#include "support/simboardfixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
    fs::create_symlink("loop", m_dir + "/usb/loop");
    std::string mapped = SystemPath::map("/usb/loop/x");
    EXPECT_EQ(mapped.rfind(m_dir, 0), 0u) << mapped;
}
