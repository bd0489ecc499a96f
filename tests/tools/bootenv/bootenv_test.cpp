/*
 * Tests the bootenv tool by running it as a child process on an image of two environment copies
 * built with envimage. BootenvTest puts the image in a plain file passed as the device.
 * BootenvBoardTest puts it at the simulated board's /dev/environment, where board.conf knobs make
 * the info, erase, write or verify steps fail. Each test writes the image, runs the tool and
 * compares its standard output, standard error and exit status, then reads the image back to see
 * which copy a save changed. After a load, standard error starts with the four loadLines lines,
 * and a save adds envSave() and any error after them.
 */
#include "support/endwithparent.h"
#include "support/envimage.h"
#include "support/filetext.h"
#include "support/keptvariable.h"
#include "support/linkchain.h"
#include "support/programrun.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

using envimage::copyOf;
using envimage::makeCopy;

namespace {

// This is the exact standard output expected for any argument count other than one to three.
const char usageText[] =
    "usage:\n"
    "  bootenv device\n"
    "    print all environment variables\n"
    "  bootenv device key\n"
    "    read an environment variable, e.g. 'bootenv /dev/environment dhcp'\n"
    "  bootenv device key value\n"
    "    write an environment variable, e.g. 'bootenv /dev/environment dhcp 1'\n"
    "\n"
    "return values:\n"
    "  0: no error\n"
    "  1: device open error\n"
    "  2: other error\n";

// These are the four lines the tool prints on standard error after loading: the CRC result of each
// copy (1 or 0), then each copy's serial. For example, loadLines(1, 0, 7, 9) matches a valid copy
// 1 with serial 7 and an invalid copy 2 with serial 9.
std::string loadLines(int crc1, int crc2, int serial1, int serial2)
{
    return "crc1 ok: " + std::to_string(crc1) + "\ncrc2 ok: " + std::to_string(crc2) + "\nserial1: "
        + std::to_string(serial1) + "\nserial2: " + std::to_string(serial2) + "\n";
}

// bootenv on an image file standing in for the device, as on a PC; the
// simulated board's /dev/environment where its failure knobs are needed.
class BootenvTest : public ::testing::Test
{
protected:
    std::string imagePath() const { return m_folder.path("env.bin"); }
    void writeImage(const std::string &copy1, const std::string &copy2)
    {
        writeFile(imagePath(), copy1 + copy2);
    }
    std::string image() const { return readFile(imagePath()); }
    // The image path comes first, standing in for the device argument; no simulated board is
    // passed.
    ProgramResult bootenv(const std::vector<std::string> &args) const
    {
        std::vector<std::string> all{imagePath()};
        all.insert(all.end(), args.begin(), args.end());
        return runProgram(TOOL_PROGRAM, all);
    }

    TempFolder m_folder;
};

TEST_F(BootenvTest, OtherArgumentCountsPrintTheUsage)
{
    const std::vector<std::vector<std::string>> calls = {{}, {"a", "b", "c", "d"}};
    for (const auto &args : calls) {
        // This runs without the image path, so the tool sees zero or four arguments.
        const ProgramResult result = runProgram(TOOL_PROGRAM, args);
        EXPECT_EQ(result.out, usageText);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 2);
    }
}

TEST_F(BootenvTest, PrintsAllAndReadsOneVariable)
{
    // With a third argument of false, makeCopy gives a copy whose CRC does not check, as
    // loadLines(1, 0, 7, 9) shows, so every read comes from copy 1.
    writeImage(makeCopy({"ethaddr=00:1b:2c:3d:4e:5f", "rotation=1", "bootargs=console=ttyS0"}, 7),
               makeCopy({"rotation=0"}, 9, false));
    ProgramResult all = bootenv({});
    EXPECT_EQ(all.out, "ethaddr=00:1b:2c:3d:4e:5f\nrotation=1\nbootargs=console=ttyS0\n");
    EXPECT_EQ(all.err, loadLines(1, 0, 7, 9));
    EXPECT_EQ(all.status, 0);

    struct Case
    {
        const char *key;
        const char *out;
    };
    // An unknown key prints nothing and still ends with status 0.
    const Case cases[] = {
        {"rotation", "1"},
        {"bootargs", "console=ttyS0"},
        {"rot", ""},      // a prefix is no key
        {"missing", ""},
    };
    for (const Case &c : cases) {
        const ProgramResult one = bootenv({c.key});
        EXPECT_EQ(one.out, c.out) << c.key;
        EXPECT_EQ(one.err, loadLines(1, 0, 7, 9));
        EXPECT_EQ(one.status, 0);
    }
}

TEST_F(BootenvTest, ReadsTheCopyTheTableChooses)
{
    struct Case
    {
        bool valid1;
        int serial1;
        bool valid2;
        int serial2;
        const char *out;
    };
    // Serials wrap when both copies are valid: 255 against 0 picks the copy with 0, and equal
    // serials pick copy 1. A copy whose CRC fails is never chosen, even with the higher serial.
    const Case cases[] = {
        {true, 255, true, 0, "2"},
        {true, 0, true, 255, "1"},
        {true, 4, true, 4, "1"},
        {true, 4, false, 5, "1"},
        {false, 5, true, 4, "2"},
        {false, 5, false, 4, ""}, // no valid copy: an empty list
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.serial1 << " " << c.serial2);
        writeImage(makeCopy({"copy=1"}, c.serial1, c.valid1), makeCopy({"copy=2"}, c.serial2, c.valid2));
        const ProgramResult result = bootenv({"copy"});
        EXPECT_EQ(result.out, c.out);
        // The bools convert to 1 and 0 for the CRC lines.
        EXPECT_EQ(result.err, loadLines(c.valid1, c.valid2, c.serial1, c.serial2));
        EXPECT_EQ(result.status, 0);
    }
}

TEST_F(BootenvTest, WritesAlternateBetweenTheCopies)
{
    // Copy 1 has serial 255, so the first save wraps to serial 0 and goes to copy 2, the copy that
    // was not loaded.
    const std::string copy1 = makeCopy({"ethaddr=00:11", "rotation=0"}, 255);
    writeImage(copy1, makeCopy({}, 3, false));

    ProgramResult first = bootenv({"rotation", "1"});
    EXPECT_EQ(first.out, "");
    EXPECT_EQ(first.err, loadLines(1, 0, 255, 3) + "envSave()\n");
    EXPECT_EQ(first.status, 0);
    // The value is replaced in place, keeping the order of the variables.
    const std::string written = makeCopy({"ethaddr=00:11", "rotation=1"}, 0);
    EXPECT_TRUE(copyOf(image(), 1) == copy1);
    EXPECT_TRUE(copyOf(image(), 2) == written);

    // Now both copies are valid, and copy 2 with serial 0 counts as newer than 255. The save
    // therefore goes to copy 1 with serial 1 and appends dhcp at the end.
    ProgramResult second = bootenv({"dhcp", "1"});
    EXPECT_EQ(second.err, loadLines(1, 1, 255, 0) + "envSave()\n");
    EXPECT_EQ(second.status, 0);
    EXPECT_TRUE(copyOf(image(), 1) == makeCopy({"ethaddr=00:11", "rotation=1", "dhcp=1"}, 1));
    EXPECT_TRUE(copyOf(image(), 2) == written);

    EXPECT_EQ(bootenv({}).out, "ethaddr=00:11\nrotation=1\ndhcp=1\n");
}

TEST_F(BootenvTest, WriteOnNoValidCopyStartsAnEmptyList)
{
    // One copy is all 0xFF and the other all zeros, so neither CRC checks and the printed serials
    // come from the fill. The new list holds only dhcp=0 and lands in copy 2 with serial 0.
    writeImage(std::string(envimage::copySize, '\xFF'), std::string(envimage::copySize, '\0'));
    const ProgramResult result = bootenv({"dhcp", "0"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, loadLines(0, 0, 255, 0) + "envSave()\n");
    EXPECT_TRUE(copyOf(image(), 2) == makeCopy({"dhcp=0"}, 0));
}

TEST_F(BootenvTest, PairThatDoesNotFitSavesNothing)
{
    // "a=1" and "big=<v>" fill the strings area up to its last index.
    const std::string big = "big=" + std::string(0x1FFFA - 4 - 5, 'v');
    // With terminators, "a=1" takes 4 bytes and big takes 0x1FFFA - 4 bytes, together 0x1FFFA.
    writeImage(makeCopy({"a=1", big}, 1), makeCopy({}, 0, false));
    const std::string before = image();
    struct Case
    {
        const char *key;
        const char *value;
    };
    // A new name, a longer value for a present name and a key holding '=' are all refused with
    // envSet error and exit 2, and the image is left byte for byte as before.
    const Case cases[] = {{"c", "3"}, {"a", "12"}, {"a=b", "1"}};
    for (const Case &c : cases) {
        const ProgramResult result = bootenv({c.key, c.value});
        EXPECT_EQ(result.err, loadLines(1, 0, 1, 0) + "envSet error\n") << c.key;
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(image() == before);
    }
    // Replacing a value with one that fits once the old one is gone works.
    EXPECT_EQ(bootenv({"a", "2"}).status, 0);
    // The replaced pair moves to the end of the list, and the save goes to copy 2 with serial 2.
    EXPECT_TRUE(copyOf(image(), 2) == makeCopy({big, "a=2"}, 2));
}

// Sets a variable of this process's environment, which the child programs
// inherit, for the life of the object.
class ScopedVariable
{
public:
    // m_kept is built from the name before the body's setenv runs.
    ScopedVariable(const char *name, const std::string &value) : m_kept(name)
    {
        setenv(name, value.c_str(), 1);
    }

private:
    KeptVariable m_kept;
};

TEST_F(BootenvTest, EnvironmentThatCannotBeSetUpEndsWithTwo)
{
    writeImage(makeCopy({"a=1"}, 1), makeCopy({}, 0, false));
    const std::string before = image();
    // No memory for the copies.
    ScopedVariable preload("LD_PRELOAD", MEMORY_LIMIT_LIBRARY);
    // ASAN_OPTIONS keeps its current value and adds verify_asan_link_order=0, so a sanitizer build
    // still starts with another library preloaded ahead of its runtime.
    const char *asanOptions = std::getenv("ASAN_OPTIONS");
    ScopedVariable sanitizer("ASAN_OPTIONS", std::string(asanOptions ? asanOptions : "")
                                                 + ":verify_asan_link_order=0");
    const std::vector<std::vector<std::string>> calls = {{}, {"a"}, {"a", "2"}};
    for (const auto &args : calls) {
        const ProgramResult result = bootenv(args);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "envInit error\n");
        EXPECT_EQ(result.status, 2);
    }
    // envInit fails before any save, so the image stays as it was for all three calls.
    EXPECT_TRUE(image() == before);
}

TEST_F(BootenvTest, MalformedEntriesAreNoVariables)
{
    // CRC-valid lists holding strings that are no variables, or a name twice.
    struct Case
    {
        std::vector<std::string> list;
        const char *printed;
    };
    // An entry with an empty name or without '=' is not printed, but a repeated name is printed
    // once for each of its entries.
    const Case cases[] = {
        {{"=x", "a=1", "="}, "a=1\n"},
        {{"novalue", "a=1"}, "a=1\n"},
        {{"c=0", "a=1", "c=2"}, "c=0\na=1\nc=2\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printed);
        writeImage(makeCopy(c.list, 1), makeCopy({}, 0, false));
        EXPECT_EQ(bootenv({}).out, c.printed);
        EXPECT_EQ(bootenv({"a"}).out, "1");
        // Two saves are made so that the second lands back in copy 1: the first goes to copy 2
        // with serial 2, which then counts as newer.
        EXPECT_EQ(bootenv({"c", "3"}).status, 0);
        EXPECT_EQ(bootenv({"c", "4"}).status, 0);
        EXPECT_EQ(bootenv({"c"}).out, "4");
        // After a save the list holds each name once, with the malformed entries dropped and the
        // set name last.
        EXPECT_EQ(envimage::variables(copyOf(image(), 1)), (std::vector<std::string>{"a=1", "c=4"}));
    }
}

TEST_F(BootenvTest, DeviceThatCannotBeOpened)
{
    // A path that does not exist ends with status 1 and "<path> open error" for all three forms of
    // the call.
    const std::string path = m_folder.path("missing.bin");
    const std::vector<std::vector<std::string>> calls = {{path}, {path, "a"}, {path, "a", "1"}};
    for (const auto &args : calls) {
        const ProgramResult result = runProgram(TOOL_PROGRAM, args);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, path + " open error\n");
        EXPECT_EQ(result.status, 1);
    }
}

// The simulated board's /dev/environment with its failure knobs.
class BootenvBoardTest : public ::testing::Test
{
protected:
    void writeImage(const std::string &copy1, const std::string &copy2)
    {
        writeFile(m_board.path("dev/environment"), copy1 + copy2);
    }
    std::string image() const { return readFile(m_board.path("dev/environment")); }
    void setKnobs(const std::string &lines) { writeFile(m_board.path("board.conf"), lines); }
    ProgramResult bootenv(const std::vector<std::string> &args) const
    {
        std::vector<std::string> all{"/dev/environment"};
        all.insert(all.end(), args.begin(), args.end());
        // m_board.dir() reaches the child as INSTRUMENTS_SIMBOARD, under which /dev/environment is
        // the file that writeImage wrote.
        return runProgram(TOOL_PROGRAM, all, m_board.dir());
    }

    TempFolder m_board;
};

TEST_F(BootenvBoardTest, FailedEraseEndsWithTwoAndTheOldCopyStays)
{
    // Copy 2 is erased flash, so the block that cannot be erased keeps 0xFF.
    const std::string copy1 = makeCopy({"rotation=0"}, 7);
    writeImage(copy1, std::string(envimage::copySize, '\xFF'));
    setKnobs("env.failerase=0x2C000\n"); // block 3 of copy 2
    // A value that tells every 0x4000-byte piece of the copy apart.
    std::string fill(0x1C000, 'x');
    for (size_t i = 0; i < fill.size(); ++i)
        fill[i] = char('a' + i / 0x4000);
    const ProgramResult result = bootenv({"fill", fill});
    // Copy 2 reads as serial 255 from its 0xFF fill, so the save gets serial 8 after copy 1's 7.
    EXPECT_EQ(result.err, loadLines(1, 0, 7, 255) + "envSave()\nerase error, skipping block\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(copyOf(image(), 1) == copy1);
    const std::string written = copyOf(image(), 2);
    EXPECT_FALSE(envimage::isValid(written));
    // Every other block holds its own piece of the new copy, but the first
    // one, which is erased again so that the failed copy never loads.
    const std::string sent = makeCopy({"rotation=0", "fill=" + fill}, 8);
    // Offsets here are within copy 2, which starts at 0x20000, since block 3 at 0x2C000 is 0xC000
    // in. Block 0 is erased back, blocks 1 and 2 are written, block 3 keeps 0xFF and blocks 4
    // onwards are written.
    EXPECT_TRUE(written.substr(0, 0x4000) == std::string(0x4000, '\xFF'));
    EXPECT_TRUE(written.substr(0x4000, 2 * 0x4000) == sent.substr(0x4000, 2 * 0x4000));
    EXPECT_TRUE(written.substr(3 * 0x4000, 0x4000) == std::string(0x4000, '\xFF'));
    EXPECT_TRUE(written.substr(4 * 0x4000) == sent.substr(4 * 0x4000));

    // The next run still loads copy 1.
    setKnobs("");
    const ProgramResult read = bootenv({"rotation"});
    EXPECT_EQ(read.out, "0");
    EXPECT_EQ(read.err, loadLines(1, 0, 7, 255));
}

TEST_F(BootenvBoardTest, FailedWriteEndsWithTwo)
{
    writeImage(makeCopy({"rotation=0"}, 7), makeCopy({}, 0, false));
    // In 0x4000-byte blocks, 0x3C000 is block 7 of copy 2.
    setKnobs("env.failwrite=0x3C000\n");
    const ProgramResult result = bootenv({"rotation", "1"});
    EXPECT_EQ(result.err, loadLines(1, 0, 7, 0) + "envSave()\nwrite error, skipping block\n");
    EXPECT_EQ(result.status, 2);
}

TEST_F(BootenvBoardTest, DeviceErrorsEndWithTwoBeforeAnyOutput)
{
    struct Case
    {
        const char *knobs;
        const char *err;
    };
    const Case cases[] = {
        {"env.failgetinfo=1\n", "MEMGETINFO error\n"},
        {"env.erasesize=0x3000\n", "unsupported erase size 12288\n"},
    };
    for (const Case &c : cases) {
        writeImage(makeCopy({"a=1"}, 1), makeCopy({}, 0, false));
        setKnobs(c.knobs);
        const std::vector<std::vector<std::string>> calls = {{}, {"a"}, {"a", "2"}};
        for (const auto &args : calls) {
            const ProgramResult result = bootenv(args);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, c.err);
            EXPECT_EQ(result.status, 2);
        }
    }
}

// A device path below the board that leads through more links than the
// kernel follows, or through a loop, is refused like a missing device: the
// image outside the board at the end of the chain stays as it was.
TEST_F(BootenvBoardTest, DeviceBehindTooManyLinksIsNotOpened)
{
    TempFolder outside;
    const std::string image = makeCopy({"owner=host"}, 1) + makeCopy({}, 0, false);
    writeFile(outside.path("env.bin"), image);
    // A chain of 45 links is more than Linux follows in one lookup (40), and the second chain
    // leads back to "loop" itself.
    makeLinkChain(m_board.path("l0"), 45, outside.path("env.bin"));
    makeLinkChain(m_board.path("loop"), 2, "loop");
    for (const char *device : {"/l0", "/loop"}) {
        // The write comes first, so a device that did open would show in the outside image checked
        // at the end.
        const std::vector<std::vector<std::string>> calls = {{device, "owner", "X"}, {device}};
        for (const auto &args : calls) {
            const ProgramResult result = runProgram(TOOL_PROGRAM, args, m_board.dir());
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, std::string(device) + " open error\n");
            EXPECT_EQ(result.status, 1);
        }
    }
    EXPECT_TRUE(readFile(outside.path("env.bin")) == image);
}

TEST_F(BootenvBoardTest, SaveThatFailsNeverTakesEffect)
{
    struct Case
    {
        const char *name;
        std::string copy2;
        const char *knobs;
        std::string err;
    };
    const std::string eraseError = "erase error, skipping block\n";
    // Each case has its own copy 2 fill and knobs, and each is expected to end with status 2 while
    // copy 1 keeps the old value.
    const Case cases[] = {
        // The block that cannot be erased already holds what its piece is.
        {"erase fails, block unchanged", std::string(envimage::copySize, '\0'), "env.failerase=0x34000\n",
         eraseError},
        // Copy 2 ends halfway: its missing blocks read as zeros.
        {"short device", std::string(envimage::copySize / 2, '\0'), "",
         eraseError + eraseError + eraseError + eraseError},
        // A worn-out block takes the erase and the write but keeps its bytes.
        {"worn-out block", std::string(envimage::copySize, 'x'), "env.stuck=0x24000\n", "verify error\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeImage(makeCopy({"v=old"}, 7), c.copy2);
        setKnobs(c.knobs);
        const ProgramResult result = bootenv({"v", "new"});
        // c.copy2[4] is what the expected serial is taken from: 0 for the zero fills and 'x' (120)
        // for the worn-out block.
        EXPECT_EQ(result.err, loadLines(1, 0, 7, c.copy2[4]) + "envSave()\n" + c.err);
        EXPECT_EQ(result.status, 2);
        // Copy 1 still loads, holding the old value.
        EXPECT_EQ(bootenv({"v"}).out, "old");
    }
}

TEST_F(BootenvBoardTest, ConcurrentWritersLoseNoValue)
{
    // Both copies start with serial 0, and only copy 1 is valid.
    writeImage(makeCopy({}, 0), makeCopy({}, 0, false));
    const int writers = 2;
    const int sets = 30;
    // Each writer sets its own names, one run after another, while the other
    // one does the same.
    pid_t children[writers];
    const pid_t parent = getpid();
    for (int w = 0; w < writers; ++w) {
        children[w] = fork();
        ASSERT_GE(children[w], 0);
        if (children[w] == 0) {
            endWithParent(parent);
            int failed = 0;
            for (int i = 0; i < sets; ++i) {
                const std::string name = "w" + std::to_string(w) + "_" + std::to_string(i);
                failed += bootenv({name, std::to_string(i)}).status != 0;
            }
            // _exit ends the forked copy without running gtest's exit handlers or flushing output
            // inherited from the parent.
            _exit(failed == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string all = bootenv({}).out;
    int lost = 0;
    for (int w = 0; w < writers; ++w) {
        for (int i = 0; i < sets; ++i) {
            const std::string line = "w" + std::to_string(w) + "_" + std::to_string(i) + "=" + std::to_string(i) + "\n";
            // A value counts as lost when its exact line is missing from the final list of 2 × 30
            // names.
            lost += all.find(line) == std::string::npos;
        }
    }
    EXPECT_EQ(lost, 0) << "values lost of " << writers * sets;
}

TEST_F(BootenvBoardTest, WriteWithoutTheLockEndsWithTwo)
{
    writeImage(makeCopy({"a=1"}, 1), makeCopy({}, 0, false));
    const std::string before = image();
    // A file where the lock folder belongs.
    writeFile(m_board.path("var"), "");
    const ProgramResult result = bootenv({"a", "2"});
    // The lock file path lies below the board's /var, and with var a plain file, no lock is taken
    // and the image stays as it was.
    EXPECT_EQ(result.err, loadLines(1, 0, 1, 0) + "envSave()\n/var/lock/fw_printenv.lock lock error\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(image() == before);
}

TEST_F(BootenvBoardTest, SmallerEraseBlocksHoldTheSameCopies)
{
    writeImage(makeCopy({"a=1"}, 1), makeCopy({}, 0, false));
    // With 0x800-byte erase blocks, copy 2 is written in more, smaller blocks and still ends up as
    // the same copy.
    setKnobs("env.erasesize=0x800\n");
    EXPECT_EQ(bootenv({"a", "2"}).status, 0);
    EXPECT_TRUE(copyOf(image(), 2) == makeCopy({"a=2"}, 2));
}

} // namespace
