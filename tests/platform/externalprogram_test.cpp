#include "platform/externalprogram.h"
#include "support/filetext.h"
#include "support/linkchain.h"
#include "support/programrun.h"
#include "support/tempboard.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

TEST(ExternalProgram, UnchangedOnTheDevice)
{
    unsetenv("INSTRUMENTS_SIMBOARD");
    for (const char *program : {"reboot", "/sbin/rmmod", "./tool", ""})
        EXPECT_EQ(ExternalProgram::resolve(program), program);
}

TEST(ExternalProgram, BoardStandInsOnTheSimulatedBoard)
{
    TempBoard board;
    const std::string &dir = board.dir();
    struct Case
    {
        const char *program;
        std::string expected;
    };
    // Bare names go to bin/, absolute paths are normalised and rooted at the board, and .. cannot
    // climb above it, so .. alone is the board itself. Relative paths and the empty name are left
    // as they are.
    const Case cases[] = {
        {"reboot", dir + "/bin/reboot"},
        {"firmware-update", dir + "/bin/firmware-update"},
        {"/sbin/rmmod", dir + "/sbin/rmmod"},
        {"/bin//sync", dir + "/bin/sync"},
        {"/../../usr/bin/reboot", dir + "/usr/bin/reboot"},
        {"..", dir},
        {"./tool", "./tool"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExternalProgram::resolve(c.program), c.expected) << c.program;

    // A link in the board's bin/ to a host program still runs below the board.
    fs::create_directories(dir + "/bin");
    // The absolute target /sbin/reboot is read below the board. The relative target that climbs
    // past the root stops at the board's root, as the next two checks expect.
    fs::create_symlink("/sbin/reboot", dir + "/bin/reboot");
    fs::create_symlink("../../../../../../usr/bin/cp", dir + "/bin/cp");
    EXPECT_EQ(ExternalProgram::resolve("reboot"), dir + "/sbin/reboot");
    EXPECT_EQ(ExternalProgram::resolve("cp"), dir + "/usr/bin/cp");
}

// A stand-in reached through more links than the mapping follows, or through
// a loop, is refused rather than handed to the kernel, which would follow
// the rest of the chain to the host's program.
TEST(ExternalProgram, StandInsThatCannotBeResolvedAreRefused)
{
    TempBoard board;
    TempFolder host;
    writeFile(host.path("reboot"), "#!/bin/sh\n");
    // Forty-five links is more than the mapping follows, so the host script at the end of the
    // chain is never reached.
    makeLinkChain(board.path("bin/reboot"), 45, host.path("reboot"));
    makeLinkChain(board.path("bin/sync"), 2, "sync");
    makeLinkChain(board.path("sbin/rmmod"), 45, host.path("reboot"));
    for (const char *program : {"reboot", "sync", "/sbin/rmmod"})
        EXPECT_EQ(ExternalProgram::resolve(program), "") << program;
}

// The stand-ins of an assembled board: they log every call and answer as the
// real programs do, or fail when the board says so.
class StandInTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_device = new TempFolder;
        const std::string script = std::string(TEST_SOURCE_DIR) + "/scripts/assemble-device.sh";
        // Runs once per suite, so the tests share the assembled device and each only resets its
        // board.conf and commands.log.
        ASSERT_EQ(runProgram(script, {TEST_SOURCE_DIR, s_device->dir() + "/none", s_device->dir()}).status, 0);
    }
    static void TearDownTestSuite()
    {
        delete s_device;
        s_device = nullptr;
    }
    void SetUp() override
    {
        m_board = s_device->dir() + "/board";
        // Emptying board.conf drops failures and addresses set by an earlier test, and emptying
        // commands.log lets each test compare the whole log.
        writeFile(m_board + "/board.conf", "");
        writeFile(m_board + "/commands.log", "");
        setenv("INSTRUMENTS_SIMBOARD", m_board.c_str(), 1);
    }
    void TearDown() override { unsetenv("INSTRUMENTS_SIMBOARD"); }

    int run(const std::string &program, const std::vector<std::string> &args, std::string *out = nullptr)
    {
        const ProgramResult result = runProgram(ExternalProgram::resolve(program), args, m_board);
        if (out)
            *out = result.out;
        return result.status;
    }

    static TempFolder *s_device;
    std::string m_board;
};

TempFolder *StandInTest::s_device = nullptr;

TEST_F(StandInTest, EveryCallIsLoggedAndSilent)
{
    std::string out = "unset";
    EXPECT_EQ(run("/sbin/rmmod", {"g_file_storage.ko"}, &out), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(run("/bin/mount", {"-t", "vfat", "/dev/loop0", "/usbmnt/"}, &out), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(run("sync", {}), 0);
    EXPECT_EQ(run("reboot", {}), 0);
    EXPECT_EQ(run("firmware-update", {"ABC-FW-1-2.bin", "abc-fw-1-2", "/usb/a"}), 0);
    // Each call is logged as the program's base name and its arguments joined by spaces, one line
    // per call in call order, whether it was given by path or by bare name.
    EXPECT_EQ(readFile(m_board + "/commands.log"), "rmmod g_file_storage.ko\n"
                                                   "mount -t vfat /dev/loop0 /usbmnt/\n"
                                                   "sync\n"
                                                   "reboot\n"
                                                   "firmware-update ABC-FW-1-2.bin abc-fw-1-2 /usb/a\n");
}

// The tokens the network page takes: addr: and Mask: of the first interface
// with an IPv4 address, and the gateway of the first route flagged G.
TEST_F(StandInTest, NetworkProgramsAnswerInTheClassicLayout)
{
    std::string out;
    ASSERT_EQ(run("ifconfig", {}, &out), 0);
    EXPECT_NE(out.find("eth0      Link encap:Ethernet"), std::string::npos) << out;
    EXPECT_NE(out.find("inet addr:192.168.1.100  Bcast:192.168.1.255  Mask:255.255.255.0\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("inet addr:127.0.0.1  Mask:255.0.0.0\n"), std::string::npos) << out;
    ASSERT_EQ(run("route", {"-n"}, &out), 0);
    std::istringstream lines(out);
    std::string line, gateway;
    // Takes the first line whose fourth field contains G; lines without G there are passed over.
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string destination, via, mask, flags;
        fields >> destination >> via >> mask >> flags;
        if (flags.find('G') != std::string::npos) {
            gateway = via;
            break;
        }
    }
    EXPECT_EQ(gateway, "192.168.1.1") << out;

    writeFile(m_board + "/board.conf", "net.address=10.0.5.7\nnet.netmask=255.255.0.0\nnet.gateway=\n");
    ASSERT_EQ(run("ifconfig", {"eth0"}, &out), 0);
    EXPECT_NE(out.find("inet addr:10.0.5.7  Bcast:10.0.255.255  Mask:255.255.0.0\n"), std::string::npos) << out;
    // With an interface named, only that interface is printed, so the loopback block is absent.
    EXPECT_EQ(out.find("lo "), std::string::npos) << out;
    ASSERT_EQ(run("route", {"-n"}, &out), 0);
    EXPECT_EQ(out.find("UG"), std::string::npos) << out;
    EXPECT_NE(out.find("10.0.0.0        0.0.0.0         255.255.0.0     U"), std::string::npos) << out;
}

TEST_F(StandInTest, ChosenProgramsFail)
{
    // umount is listed without a code and exits 1, while firmware-update:3 exits 3. Unlisted mount
    // still succeeds, and failing calls are logged too.
    writeFile(m_board + "/board.conf", "bin.fail=umount firmware-update:3\n");
    EXPECT_EQ(run("/bin/umount", {"/usbmnt"}), 1);
    EXPECT_EQ(run("firmware-update", {"a", "b", "c"}), 3);
    EXPECT_EQ(run("mount", {}), 0);
    EXPECT_EQ(readFile(m_board + "/commands.log"), "umount /usbmnt\nfirmware-update a b c\nmount\n");
}

} // namespace
