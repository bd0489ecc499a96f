#include "devicefolderfixture.h"

#include "filetext.h"

#include <climits>
#include <filesystem>
#include <unistd.h>

DeviceFolderFixture::DeviceFolderFixture()
    : SimBoardFixture("board")
{
}

void DeviceFolderFixture::SetUp()
{
    SimBoardFixture::SetUp();
    for (const char *folder : {"board/dev", "board/tmp", "board/proc", "app/bin", "app/dsp", "app/dsp-sdi", "app/fpga"})
        std::filesystem::create_directories(root() + "/" + folder);
    // The signal-processor images every device has: the simulated processors
    // take any bytes, and the program cannot start its meters without them.
    for (const char *image : {"dsp/BASISA.PBL", "dsp/BASISB.PBL"})
        writeFile(appPath(image), std::string(64, 'x'));
    char cwd[PATH_MAX];
    m_oldCwd = getcwd(cwd, sizeof(cwd)) ? cwd : "/";
    ASSERT_EQ(chdir(appPath("bin").c_str()), 0);
}

void DeviceFolderFixture::TearDown()
{
    EXPECT_EQ(chdir(m_oldCwd.c_str()), 0);
    SimBoardFixture::TearDown();
}
