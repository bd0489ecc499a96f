#include "platform/devicefile.h"
#include "platform/simboard/simboard.h"
#include "platform/simboard/simnand.h"
#include "support/filetext.h"
#include "support/opendevicefixture.h"
#include "support/tempboard.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const unsigned long memGetInfo = 0x80204D01;
const unsigned long memErase = 0x40084D02;

struct EraseArg
{
    uint32_t start;
    uint32_t length;
};

// MEMGETINFO as the boot-environment code reads it: 32-bit words.
std::vector<uint32_t> getInfo(int fd)
{
    std::vector<uint32_t> words(8, 0xDEADBEEF);
    if (DeviceFile::ioctl(fd, memGetInfo, words.data()) != 0)
        return std::vector<uint32_t>();
    return words;
}

int erase(int fd, uint32_t start, uint32_t length)
{
    EraseArg arg{start, length};
    return DeviceFile::ioctl(fd, memErase, &arg) == 0 ? 0 : errno;
}

std::string block(int fd, off_t offset, size_t length)
{
    std::string data(length, '?');
    ssize_t n = DeviceFile::pread(fd, &data[0], length, offset);
    return n < 0 ? std::string() : data.substr(0, static_cast<size_t>(n));
}

class SimNandTest : public OpenDeviceFixture
{
protected:
    explicit SimNandTest(const std::string &conf = std::string())
        : OpenDeviceFixture("/dev/environment", conf)
    {
    }
};

TEST_F(SimNandTest, FreshDeviceIsAZeroFilledFile)
{
    EXPECT_TRUE(DeviceFile::isSimulated(m_fd));
    const std::string file = readFile(m_board.path("dev/environment"));
    ASSERT_EQ(file.size(), 0x40000u);
    EXPECT_EQ(file, std::string(0x40000, '\0'));
    EXPECT_EQ(DeviceFile::lseek(m_fd, 0, SEEK_END), 0x40000);
}

TEST_F(SimNandTest, GetInfoReportsSizeAndEraseSize)
{
    const std::vector<uint32_t> info = getInfo(m_fd);
    ASSERT_EQ(info.size(), 8u);
    EXPECT_EQ(info[2], 0x40000u); // size
    EXPECT_EQ(info[3], 0x4000u);  // erase size, the fourth word
    EXPECT_EQ(info[7], 0u);       // the padding is cleared, nothing left unwritten
}

TEST_F(SimNandTest, EraseFillsWholeBlocksWithOnes)
{
    ASSERT_EQ(DeviceFile::pwrite(m_fd, "abcd", 4, 0x4000), 4);
    ASSERT_EQ(erase(m_fd, 0x8000, 0x8000), 0);
    EXPECT_EQ(block(m_fd, 0x4000, 4), "abcd");
    EXPECT_EQ(block(m_fd, 0x7FFF, 1), std::string(1, '\0'));
    EXPECT_EQ(block(m_fd, 0x8000, 0x8000), std::string(0x8000, '\xFF'));
    EXPECT_EQ(block(m_fd, 0x10000, 1), std::string(1, '\0'));
    ASSERT_EQ(erase(m_fd, 0x4000, 0x4000), 0);
    EXPECT_EQ(block(m_fd, 0x4000, 4), "\xFF\xFF\xFF\xFF");
    SimNand *nand = SimBoard::instance()->deviceAs<SimNand>("/dev/environment");
    EXPECT_EQ(nand->erasedBlocks(), (std::vector<off_t>{0x8000, 0xC000, 0x4000}));
}

TEST_F(SimNandTest, BadErasesAndWritesFailWithoutChange)
{
    struct Case
    {
        uint32_t start, length;
        int error;
    };
    const Case cases[] = {
        {0x2000, 0x4000, EINVAL},  // start inside a block
        {0x4000, 0x2000, EINVAL},  // part of a block
        {0x4000, 0, EINVAL},       // nothing
        {0x3C000, 0x8000, EINVAL}, // past the end
        {0x40000, 0x4000, EINVAL},
    };
    for (const Case &c : cases)
        EXPECT_EQ(erase(m_fd, c.start, c.length), c.error) << std::hex << c.start << " " << c.length;
    EXPECT_EQ(readFile(m_board.path("dev/environment")), std::string(0x40000, '\0'));

    // Flash does not grow: a write stops at the end of the device.
    EXPECT_EQ(DeviceFile::pwrite(m_fd, "abcdef", 6, 0x3FFFC), 4);
    EXPECT_EQ(DeviceFile::pwrite(m_fd, "abcdef", 6, 0x40000), -1);
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(readFile(m_board.path("dev/environment")).size(), 0x40000u);
    EXPECT_EQ(DeviceFile::ioctl(m_fd, 0x4D03, nullptr), -1);
    EXPECT_EQ(errno, ENOTTY);
    EXPECT_EQ(DeviceFile::ioctl(m_fd, memGetInfo, nullptr), -1);
    EXPECT_EQ(errno, EFAULT);
}

TEST_F(SimNandTest, SequentialReadsAndWritesFollowThePosition)
{
    ASSERT_EQ(DeviceFile::lseek(m_fd, 0x20000, SEEK_SET), 0x20000);
    ASSERT_EQ(DeviceFile::write(m_fd, "copy2", 5), 5);
    ASSERT_EQ(DeviceFile::lseek(m_fd, 0x20000, SEEK_SET), 0x20000);
    char buf[5];
    ASSERT_EQ(DeviceFile::read(m_fd, buf, 5), 5);
    EXPECT_EQ(std::string(buf, 5), "copy2");
    EXPECT_EQ(DeviceFile::lseek(m_fd, 0, SEEK_CUR), 0x20005);
}

class SimNandKnobTest : public SimNandTest
{
protected:
    SimNandKnobTest()
        : SimNandTest("env.erasesize=0x10000\nenv.failerase=0x2C000\nenv.failwrite=0x30000\n"
                      "env.failread=0x3F000,0x00010\n")
    {
    }
};

TEST_F(SimNandKnobTest, KnobsSetEraseSizeAndFailChosenBlocks)
{
    const std::vector<uint32_t> info = getInfo(m_fd);
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(info[3], 0x10000u);
    // 0x2C000 lies in the block at 0x20000; 0x30000 is a block of its own.
    EXPECT_EQ(erase(m_fd, 0x20000, 0x10000), EIO);
    EXPECT_EQ(erase(m_fd, 0x10000, 0x20000), EIO);
    EXPECT_EQ(erase(m_fd, 0x10000, 0x10000), 0);
    EXPECT_EQ(erase(m_fd, 0x30000, 0x10000), 0);
    std::string data(0x10000, 'w');
    EXPECT_EQ(DeviceFile::pwrite(m_fd, data.data(), data.size(), 0x30000), -1);
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(DeviceFile::pwrite(m_fd, data.data(), data.size(), 0x20000), 0x10000);
    // Reads of the first and the last block fail, the others succeed.
    EXPECT_EQ(DeviceFile::pread(m_fd, &data[0], 0x10000, 0), -1);
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(DeviceFile::pread(m_fd, &data[0], 0x10000, 0x30000), -1);
    EXPECT_EQ(DeviceFile::pread(m_fd, &data[0], 0x10000, 0x20000), 0x10000);
    EXPECT_EQ(data, std::string(0x10000, 'w'));
}

// A worn-out block: erases and writes report success, the bytes stay.
class SimNandStuckTest : public SimNandTest
{
protected:
    SimNandStuckTest() : SimNandTest("env.stuck=0x8005\n") {}
};

TEST_F(SimNandStuckTest, StuckBlockKeepsItsBytesWithoutAnError)
{
    const std::string data(0xC000, 'a');
    EXPECT_EQ(DeviceFile::pwrite(m_fd, data.data(), data.size(), 0x4000), 0xC000);
    EXPECT_EQ(block(m_fd, 0x4000, 0x4000), std::string(0x4000, 'a'));
    EXPECT_EQ(block(m_fd, 0x8000, 0x4000), std::string(0x4000, '\0'));
    EXPECT_EQ(block(m_fd, 0xC000, 0x4000), std::string(0x4000, 'a'));
    // A write ending inside the block, and one starting in it.
    EXPECT_EQ(DeviceFile::pwrite(m_fd, "bbbb", 4, 0x7FFE), 4);
    EXPECT_EQ(block(m_fd, 0x7FFC, 8), std::string("aabb\0\0\0\0", 8));
    EXPECT_EQ(DeviceFile::pwrite(m_fd, "cccc", 4, 0xBFFE), 4);
    EXPECT_EQ(block(m_fd, 0xBFFC, 8), std::string("\0\0\0\0ccaa", 8));

    EXPECT_EQ(erase(m_fd, 0x4000, 0xC000), 0);
    EXPECT_EQ(block(m_fd, 0x4000, 0x4000), std::string(0x4000, '\xFF'));
    EXPECT_EQ(block(m_fd, 0x8000, 0x4000), std::string(0x4000, '\0'));
    EXPECT_EQ(block(m_fd, 0xC000, 0x4000), std::string(0x4000, '\xFF'));
}

TEST(SimNandFile, ExistingContentIsKeptAndGetInfoCanFail)
{
    TempBoard board("env.failgetinfo=1\n");
    ASSERT_EQ(mkdir(board.path("dev").c_str(), 0755), 0);
    writeFile(board.path("dev/environment"), std::string(0x40000, 'x'));
    // Also reached through a path that names the device in another spelling.
    const int fd = DeviceFile::open("/dev//./environment", O_RDWR);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(DeviceFile::isSimulated(fd));
    EXPECT_EQ(block(fd, 0x3FFFF, 1), "x");
    EXPECT_TRUE(getInfo(fd).empty());
    EXPECT_EQ(errno, EIO);
    DeviceFile::close(fd);
}

// Any regular file opened through DeviceFile takes the two requests, so an
// image file stands in for the device, with or without a simulated board.
TEST(SimNandFile, RegularFilesActAsTheDevice)
{
    // A relative path, as a user gives it: with a board an absolute one
    // would name a file below the board folder.
    TempFolder dir;
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    ASSERT_EQ(chdir(dir.dir().c_str()), 0);
    const std::string image = "image.bin";
    writeFile(image, std::string(0x40000, '\0'));
    const int fd = DeviceFile::open(image.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(DeviceFile::isSimulated(fd));
    const std::vector<uint32_t> info = getInfo(fd);
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(info[2], 0x40000u);
    EXPECT_EQ(info[3], 0x4000u);
    EXPECT_EQ(erase(fd, 0x1C000, 0x4000), 0);
    EXPECT_EQ(erase(fd, 0x1C000, 0x100), EINVAL);
    EXPECT_EQ(erase(fd, 0x40000, 0x4000), EINVAL);
    DeviceFile::close(fd);
    const std::string content = readFile(image);
    EXPECT_EQ(content.substr(0x1C000, 0x4000), std::string(0x4000, '\xFF'));
    EXPECT_EQ(content.substr(0x18000, 0x4000), std::string(0x4000, '\0'));

    // With a board its knobs apply to the file too.
    TempBoard board("env.erasesize=0x8000\n");
    const int fd2 = DeviceFile::open(image.c_str(), O_RDWR);
    ASSERT_GE(fd2, 0);
    EXPECT_EQ(getInfo(fd2).at(3), 0x8000u);
    DeviceFile::close(fd2);

    // Anything else is left to the kernel, which knows no such request.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    EXPECT_TRUE(getInfo(pipeFds[0]).empty());
    EXPECT_EQ(errno, ENOTTY);
    DeviceFile::close(pipeFds[0]);
    DeviceFile::close(pipeFds[1]);
    ASSERT_EQ(chdir(cwd), 0);
}

} // namespace
