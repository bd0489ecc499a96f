#include "hardware/bootenvironment.h"

#include "platform/simboard/simboard.h"
#include "platform/simboard/simnand.h"
#include "support/envimage.h"
#include "support/eventually.h"
#include "support/filetext.h"
#include "support/freshbootenvironment.h"
#include "support/tempboard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using envimage::copySize;
using envimage::makeCopy;

namespace {

const int dataSize = BootEnvironment::DataSize;

// A simulated board whose /dev/environment holds the copies a test writes.
class BootEnvironmentTest : public ::testing::Test
{
protected:
    // The program's own environment reads this test's board, not an earlier
    // one's, and leaves nothing for the next.
    void SetUp() override { freshBootEnvironment(); }
    void TearDown() override { freshBootEnvironment(); }

    std::string nandFile() const { return m_board.path("dev/environment"); }
    void writeImage(const std::string &copy1, const std::string &copy2)
    {
        writeFile(nandFile(), copy1 + copy2);
    }
    std::string image() const { return readFile(nandFile()); }
    std::string copy(int n) const { return envimage::copyOf(image(), n); }
    void setKnob(const std::string &key, const std::string &value)
    {
        SimBoard::instance()->config().set(key, value);
    }
    SimNand *nand() { return SimBoard::instance()->deviceAs<SimNand>("/dev/environment"); }
    // A save whose printed lines do not matter to the test.
    static bool quietSave(BootEnvironment &environment)
    {
        testing::internal::CaptureStdout();
        const bool saved = environment.save();
        testing::internal::GetCapturedStdout();
        return saved;
    }

    // The strings area of the loaded copy.
    static std::string loadedList(const BootEnvironment &environment)
    {
        const char *d = reinterpret_cast<const char *>(environment.buffer()) + BootEnvironment::HeaderSize;
        return std::string(d, dataSize);
    }
    // What a fresh load of the flash takes: the copy and its variables.
    static void expectLoaded(int copy, const std::vector<std::string> &variables)
    {
        BootEnvironment reloaded;
        ASSERT_EQ(reloaded.init(), 0);
        EXPECT_EQ(reloaded.activeCopy(), copy);
        EXPECT_TRUE(loadedList(reloaded) == envimage::listBytes(variables));
    }

    TempBoard m_board;
};

TEST(BootEnvironmentCrcTest, IsTheIeeeCrcAndContinues)
{
    const unsigned char check[] = "123456789";
    EXPECT_EQ(BootEnvironment::crc32(0, check, 9), 0xCBF43926u);
    EXPECT_EQ(BootEnvironment::crc32(BootEnvironment::crc32(0, check, 4), check + 4, 5), 0xCBF43926u);
    EXPECT_EQ(BootEnvironment::crc32(0, check, 0), 0u);
}

TEST_F(BootEnvironmentTest, ChoosesTheValidNewerCopy)
{
    struct Case
    {
        bool valid1;
        int serial1;
        bool valid2;
        int serial2;
        int expected;
    };
    const Case cases[] = {
        {true, 255, true, 0, 2},   // 0 follows 255
        {true, 0, true, 255, 1},   // ... in both directions
        {true, 5, true, 5, 1},     // equal serials: copy 1
        {true, 3, true, 9, 2},
        {true, 9, true, 3, 1},
        {true, 7, false, 9, 1},    // a bad copy never wins by its serial
        {false, 9, true, 7, 2},
        {false, 1, false, 2, 1},   // no valid copy: copy 1, as an empty list
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.valid1 << "/" << c.serial1 << " " << c.valid2 << "/" << c.serial2);
        writeImage(makeCopy({"copy=1"}, c.serial1, c.valid1), makeCopy({"copy=2"}, c.serial2, c.valid2));
        EXPECT_EQ(BootEnvironment::chooseCopy(c.valid1, c.serial1, c.valid2, c.serial2), c.expected);
        BootEnvironment environment;
        ASSERT_EQ(environment.init(), 0);
        EXPECT_EQ(environment.activeCopy(), c.expected);
        const char *value = environment.get("copy");
        if (!c.valid1 && !c.valid2)
            EXPECT_EQ(value, nullptr);
        else
            EXPECT_STREQ(value, c.expected == 1 ? "1" : "2");
    }
}

TEST_F(BootEnvironmentTest, SavesAlternateCopiesWithSerialAndCrc)
{
    const std::string copy1 = makeCopy({"ethaddr=00:1b:2c:3d:4e:5f", "rotation=0"}, 7);
    writeImage(copy1, makeCopy({"rotation=1"}, 6));
    BootEnvironment environment;
    ASSERT_EQ(environment.init(), 0);
    ASSERT_EQ(environment.activeCopy(), 1);

    ASSERT_TRUE(environment.set("rotation", "1"));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(environment.save());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "seaving environments\n");

    // The variable moved to the end of the list; copy 2 holds it, serial 8,
    // a CRC over bytes 5 to the end; copy 1 is untouched.
    const std::string expected = makeCopy({"ethaddr=00:1b:2c:3d:4e:5f", "rotation=1"}, 8);
    EXPECT_TRUE(copy(2) == expected);
    EXPECT_TRUE(copy(1) == copy1);
    EXPECT_EQ(environment.activeCopy(), 2);
    std::vector<off_t> blocks;
    for (int k = 0; k < 8; ++k)
        blocks.push_back(0x20000 + k * 0x4000);
    EXPECT_EQ(nand()->erasedBlocks(), blocks);

    ASSERT_TRUE(environment.set("dhcp", "1"));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(environment.save());
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(copy(1) == makeCopy({"ethaddr=00:1b:2c:3d:4e:5f", "rotation=1", "dhcp=1"}, 9));
    EXPECT_TRUE(copy(2) == expected);
    EXPECT_EQ(environment.activeCopy(), 1);

    expectLoaded(1, {"ethaddr=00:1b:2c:3d:4e:5f", "rotation=1", "dhcp=1"});
}

TEST_F(BootEnvironmentTest, SaveBothLeavesTheListInBothCopies)
{
    writeImage(makeCopy({"a=1"}, 254), makeCopy({}, 0, false));
    BootEnvironment environment;
    ASSERT_EQ(environment.init(), 0);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(environment.saveBoth());
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(copy(2) == makeCopy({"a=1"}, 255));
    EXPECT_TRUE(copy(1) == makeCopy({"a=1"}, 0));
    EXPECT_EQ(environment.activeCopy(), 1);
}

TEST_F(BootEnvironmentTest, FailedEraseSkipsTheBlockAndKeepsTheActiveCopy)
{
    const std::string copy1 = makeCopy({"rotation=0"}, 7);
    std::string copy2 = makeCopy({"old=2"}, 3, false);
    writeImage(copy1, copy2);
    BootEnvironment environment;
    ASSERT_EQ(environment.init(), 0);
    ASSERT_TRUE(environment.set("rotation", "1"));
    // Fill the list so that every piece of the copy is told apart.
    std::string pattern(0x1C000, 'x');
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = char('a' + (i / 0x4000));
    ASSERT_TRUE(environment.set("fill", pattern.c_str()));

    setKnob("env.failerase", "0x2C000"); // block 3 of copy 2
    testing::internal::CaptureStdout();
    EXPECT_FALSE(environment.save());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "seaving environments\nerase error, skipping block\n");
    EXPECT_EQ(environment.activeCopy(), 1);
    EXPECT_EQ(environment.buffer()[4], 7);

    // Blocks 4 to 7 hold the pieces 3 to 6; block 3 and piece 7 are lost.
    // The failed copy's first block is erased again, so it never loads.
    const std::string written = copy(2);
    std::string sent(reinterpret_cast<const char *>(environment.buffer()), copySize);
    sent[4] = 8;
    EXPECT_TRUE(written.substr(0, 0x4000) == std::string(0x4000, '\xFF'));
    EXPECT_TRUE(written.substr(0x4000, 2 * 0x4000) == sent.substr(0x4000, 2 * 0x4000));
    EXPECT_TRUE(written.substr(3 * 0x4000, 0x4000) == copy2.substr(3 * 0x4000, 0x4000));
    EXPECT_TRUE(written.substr(4 * 0x4000) == sent.substr(3 * 0x4000, 4 * 0x4000));

    // The incomplete copy loses at the next load; the next save writes the
    // good copy, with the next serial.
    expectLoaded(1, {"rotation=0"});
    setKnob("env.failerase", "");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(environment.save());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(environment.activeCopy(), 1);
    EXPECT_TRUE(envimage::isValid(copy(1)));
    EXPECT_EQ(copy(1)[4], 8);
    EXPECT_FALSE(envimage::isValid(copy(2)));
}

TEST_F(BootEnvironmentTest, FailedWriteKeepsTheActiveCopy)
{
    writeImage(makeCopy({"a=1"}, 1), makeCopy({"a=2"}, 0));
    BootEnvironment environment;
    ASSERT_EQ(environment.init(), 0);
    setKnob("env.failwrite", "0x38000");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(environment.save());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(environment.activeCopy(), 1);
    EXPECT_FALSE(envimage::isValid(copy(2)));
}

TEST_F(BootEnvironmentTest, ErasedFlashStartsAsAnEmptyList)
{
    writeImage(std::string(copySize, '\xFF'), std::string(copySize, '\xFF'));
    BootEnvironment environment;
    ASSERT_EQ(environment.init(), 0);
    EXPECT_EQ(environment.activeCopy(), 1);
    EXPECT_EQ(environment.get("rotation"), nullptr);
    EXPECT_TRUE(loadedList(environment) == envimage::listBytes({}));

    // An empty list takes the first string at index 0.
    ASSERT_TRUE(environment.set("rotation", "1"));
    EXPECT_TRUE(loadedList(environment) == envimage::listBytes({"rotation=1"}));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(environment.save());
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(copy(2) == makeCopy({"rotation=1"}, 0));
}

TEST_F(BootEnvironmentTest, SetGetAndDeleteKeepTheListPacked)
{
    writeImage(makeCopy({"ethaddr=00:11", "rotation=0", "dhcp=1"}, 1), makeCopy({}, 0, false));
    BootEnvironment environment;
    ASSERT_EQ(environment.init(), 0);

    EXPECT_STREQ(environment.get("rotation"), "0");
    EXPECT_EQ(environment.get("rot"), nullptr);      // a prefix is no name
    EXPECT_EQ(environment.get("rotation="), nullptr);
    EXPECT_EQ(environment.get("ethaddr=00"), nullptr);

    environment.remove("rotation");
    EXPECT_TRUE(loadedList(environment) == envimage::listBytes({"ethaddr=00:11", "dhcp=1"}));
    environment.remove("absent");
    EXPECT_TRUE(loadedList(environment) == envimage::listBytes({"ethaddr=00:11", "dhcp=1"}));

    ASSERT_TRUE(environment.set("ethaddr", "00:22"));
    ASSERT_TRUE(environment.set("empty", ""));
    EXPECT_TRUE(loadedList(environment) == envimage::listBytes({"dhcp=1", "ethaddr=00:22", "empty="}));
    EXPECT_STREQ(environment.get("empty"), "");

    // Names that would hide or alias other strings are refused.
    EXPECT_FALSE(environment.set("", "x"));
    EXPECT_FALSE(environment.set("dhcp=0", "x"));
    EXPECT_TRUE(loadedList(environment) == envimage::listBytes({"dhcp=1", "ethaddr=00:22", "empty="}));

    environment.remove("dhcp");
    environment.remove("ethaddr");
    environment.remove("empty");
    EXPECT_TRUE(loadedList(environment) == envimage::listBytes({}));

    testing::internal::CaptureStdout();
    environment.set("b", "2");
    environment.set("a", "1");
    environment.printAll();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "b=2\na=1\n");
}

TEST_F(BootEnvironmentTest, FullEnvironmentKeepsTheOldValue)
{
    // One variable that leaves exactly `room` bytes after the list's end.
    writeImage(makeCopy({"a=1"}, 1), makeCopy({}, 0, false));
    BootEnvironment environment;
    ASSERT_EQ(environment.init(), 0);
    // "a=1" takes indexes 0-3; "big=<v>" goes at 4 and its list-ending NUL
    // at 4 + 3 + 1 + |v| + 1, which may be at most the last index 0x1FFFA.
    const size_t longest = BootEnvironment::LastDataIndex - 4 - 5;
    const std::string fits(longest, 'v');
    const std::string tooLong(longest + 1, 'v');

    EXPECT_FALSE(environment.set("big", tooLong.c_str()));
    EXPECT_TRUE(loadedList(environment) == envimage::listBytes({"a=1"}));
    ASSERT_TRUE(environment.set("big", fits.c_str()));
    EXPECT_EQ(environment.buffer()[BootEnvironment::HeaderSize + BootEnvironment::LastDataIndex], 0);
    EXPECT_EQ(environment.buffer()[BootEnvironment::HeaderSize + BootEnvironment::LastDataIndex - 1], 0);

    // Full: a new pair does not fit, and a longer value for "a" neither; the
    // old value stays.
    EXPECT_FALSE(environment.set("c", "3"));
    EXPECT_FALSE(environment.set("a", "12"));
    EXPECT_STREQ(environment.get("a"), "1");
    // A value that fits only once the old string is gone is set.
    ASSERT_TRUE(environment.set("big", std::string(longest - 2, 'w').c_str()));
    ASSERT_TRUE(environment.set("a", "123"));
    EXPECT_STREQ(environment.get("a"), "123");
    EXPECT_EQ(std::strlen(environment.get("big")), longest - 2);
}

TEST_F(BootEnvironmentTest, MalformedListsAreNeverScannedPastTheirArea)
{
    // A valid CRC over strings without an end: every scan must stop at the
    // last index of the strings area (the sanitizer checks the bounds).
    struct Case
    {
        const char *name;
        char fill;
    };
    const Case cases[] = {{"no NUL, no =", 'A'}, {"no NUL", '='}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string copy1(BootEnvironment::HeaderSize, '\0');
        copy1 += std::string(dataSize, c.fill);
        const uint32_t crc = envimage::dataCrc(copy1);
        for (int i = 0; i < 4; ++i)
            copy1[i] = char(crc >> (8 * i));
        writeImage(copy1, makeCopy({}, 0, false));
        BootEnvironment environment;
        ASSERT_EQ(environment.init(), 0);
        EXPECT_EQ(environment.get("A"), nullptr);
        EXPECT_FALSE(environment.set("A", "1"));
        environment.remove("A");
        // No complete string, so no variable to print.
        testing::internal::CaptureStdout();
        environment.printAll();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
    // A string without "=" running into the zeros of the area's end.
    writeImage(makeCopy({"a=1", "novalue"}, 0), makeCopy({}, 0, false));
    BootEnvironment environment;
    ASSERT_EQ(environment.init(), 0);
    EXPECT_STREQ(environment.get("a"), "1");
    EXPECT_EQ(environment.get("novalue"), nullptr);
}

TEST_F(BootEnvironmentTest, DeviceErrorsLoadNothing)
{
    struct Case
    {
        const char *knob;
        const char *value;
        const char *errPrefix;
    };
    const Case cases[] = {
        {"env.failgetinfo", "1", "MEMGETINFO error: "},
        {"env.erasesize", "0x3000", ""},
        {"env.erasesize", "0x40000", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        SimBoard::reset();
        writeImage(makeCopy({"a=1"}, 1), makeCopy({}, 0, false));
        setKnob(c.knob, c.value);
        BootEnvironment environment;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(environment.init(), -1);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.rfind(c.errPrefix, 0), 0u) << err;
        EXPECT_NE(out.find("envNandInit failed\n"), std::string::npos) << out;
        EXPECT_FALSE(environment.isLoaded());
        EXPECT_EQ(environment.get("a"), nullptr);
        EXPECT_FALSE(environment.set("a", "2"));
        EXPECT_FALSE(environment.save());
    }

    BootEnvironment missing("/dev/no-environment");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(missing.init(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "envNandInit failed\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "/dev/no-environment open error: No such file or directory\n");
}

TEST_F(BootEnvironmentTest, ProcessWideEnvironmentLoadsOnce)
{
    writeImage(makeCopy({"rotation=1"}, 1), makeCopy({}, 0, false));
    ASSERT_EQ(envInit(), 0);
    EXPECT_STREQ(envGet("rotation"), "1");
    writeImage(makeCopy({"rotation=0"}, 2), makeCopy({}, 0, false));
    ASSERT_EQ(envInit(), 0);
    EXPECT_STREQ(envGet("rotation"), "1");
    EXPECT_EQ(envCrc32(0, reinterpret_cast<const unsigned char *>("123456789"), 9), 0xCBF43926u);
}

TEST_F(BootEnvironmentTest, SaveKeepsWhatAnotherWriterSavedMeanwhile)
{
    writeImage(makeCopy({"a=1", "b=1"}, 7), makeCopy({}, 0, false));
    BootEnvironment first;
    BootEnvironment second;
    ASSERT_EQ(first.init(), 0);
    ASSERT_EQ(second.init(), 0);

    ASSERT_TRUE(first.set("x", "1"));
    first.remove("b");
    ASSERT_TRUE(quietSave(first));
    // The second writer loaded before the first one saved; its save applies
    // its own changes to what is on the flash now.
    ASSERT_TRUE(second.set("y", "2"));
    second.remove("a");
    ASSERT_TRUE(quietSave(second));
    EXPECT_TRUE(copy(2) == makeCopy({"a=1", "x=1"}, 8));
    EXPECT_TRUE(copy(1) == makeCopy({"x=1", "y=2"}, 9));
    EXPECT_EQ(second.activeCopy(), 1);
    EXPECT_STREQ(second.get("x"), "1");
    EXPECT_EQ(second.get("b"), nullptr);
}

// The lock file of the boot loader's environment tools (fw_printenv,
// fw_setenv) on a board folder, and whether a process waits for it.
class EnvironmentToolsLock
{
public:
    explicit EnvironmentToolsLock(const std::string &file)
    {
        writeFile(file, "");
        m_fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
        struct stat info = {};
        if (m_fd >= 0 && ::fstat(m_fd, &info) == 0 && ::flock(m_fd, LOCK_EX) == 0)
            m_inode = info.st_ino;
    }
    ~EnvironmentToolsLock() { release(); }
    bool isHeld() const { return m_inode != 0; }
    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    // True while /proc/locks lists a blocked request for the lock file.
    bool hasWaiter() const
    {
        const std::string locks = readFile("/proc/locks");
        const std::string inode = ":" + std::to_string(m_inode) + " ";
        size_t line = 0;
        while (line < locks.size()) {
            size_t end = locks.find('\n', line);
            if (end == std::string::npos)
                end = locks.size();
            const std::string text = locks.substr(line, end - line);
            if (text.find("-> FLOCK") != std::string::npos && text.find(inode) != std::string::npos)
                return true;
            line = end + 1;
        }
        return false;
    }

private:
    int m_fd = -1;
    ino_t m_inode = 0;
};

TEST_F(BootEnvironmentTest, SaveWaitsWhileTheEnvironmentToolsHoldTheirLock)
{
    writeImage(makeCopy({"a=1"}, 1), makeCopy({}, 0, false));
    BootEnvironment environment;
    ASSERT_EQ(environment.init(), 0);
    ASSERT_TRUE(environment.set("a", "2"));
    const std::string before = image();

    EnvironmentToolsLock lock(m_board.path("var/lock/fw_printenv.lock"));
    ASSERT_TRUE(lock.isHeld());
    std::atomic<bool> done(false);
    bool saved = false;
    testing::internal::CaptureStdout();
    std::thread saver([&] {
        saved = environment.save();
        done = true;
    });
    EXPECT_TRUE(eventually([&] { return lock.hasWaiter() || done; }));
    EXPECT_FALSE(done);
    EXPECT_TRUE(image() == before);
    lock.release();
    saver.join();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(saved);
    EXPECT_TRUE(copy(2) == makeCopy({"a=2"}, 2));
}

TEST_F(BootEnvironmentTest, SaveFailsWithoutTheLock)
{
    writeImage(makeCopy({"a=1"}, 1), makeCopy({}, 0, false));
    const std::string before = image();
    // A file where the lock folder belongs: the lock cannot be taken.
    writeFile(m_board.path("var"), "");
    BootEnvironment environment;
    ASSERT_EQ(environment.init(), 0);
    ASSERT_TRUE(environment.set("a", "2"));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(environment.save());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "seaving environments\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "/var/lock/fw_printenv.lock lock error: Not a directory\n");
    EXPECT_TRUE(image() == before);
}

TEST_F(BootEnvironmentTest, SaveThatFailsNeverTakesEffect)
{
    // In each case the save cannot complete, yet before the copy was read
    // back its blocks could hold a copy that passes its CRC, or a copy that
    // fails it after a save that looked complete.
    struct Case
    {
        const char *name;
        std::string copy2;
        const char *knob;
        const char *value;
    };
    const Case cases[] = {
        // The block that cannot be erased already holds what its piece is.
        {"erase fails, block unchanged", std::string(copySize, '\0'), "env.failerase", "0x34000"},
        // Copy 2 ends halfway: its missing blocks read as zeros.
        {"short device", std::string(copySize / 2, '\0'), "env.failerase", ""},
        // A worn-out block takes the erase and the write but keeps its bytes.
        {"worn-out block", std::string(copySize, 'x'), "env.stuck", "0x24000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SimBoard::reset();
        writeImage(makeCopy({"v=old"}, 7), c.copy2);
        setKnob(c.knob, c.value);
        BootEnvironment environment;
        ASSERT_EQ(environment.init(), 0);
        ASSERT_TRUE(environment.set("v", "new"));
        EXPECT_FALSE(quietSave(environment));
        EXPECT_EQ(environment.activeCopy(), 1);
        expectLoaded(1, {"v=old"});
    }
}

TEST_F(BootEnvironmentTest, SaveAfterAFailedOneReachesTheGoodCopy)
{
    // One copy keeps failing. The save after the failed one writes the good
    // copy, with a serial that wins the choice against whatever the broken
    // copy still holds.
    struct Case
    {
        int serial1;
        bool valid1;
        int serial2;
        bool valid2;
        const char *knob;
        const char *offset;
        int good;
        int serial;
    };
    const Case cases[] = {
        {7, true, 3, false, "env.failerase", "0x2C000", 1, 8},
        {255, true, 254, true, "env.failwrite", "0x3C000", 1, 0},
        {255, true, 0, true, "env.failerase", "0x4000", 2, 1},
        // The broken copy keeps its old, valid header: 255 must lose to the
        // new serial, and so must an equal serial.
        {0, true, 255, true, "env.stuck", "0x20000", 1, 0},
        {5, true, 5, true, "env.stuck", "0x20000", 1, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.serial1 << "/" << c.serial2 << " " << c.knob);
        SimBoard::reset();
        writeImage(makeCopy({"copy=1"}, c.serial1, c.valid1), makeCopy({"copy=2"}, c.serial2, c.valid2));
        setKnob(c.knob, c.offset);
        BootEnvironment environment;
        ASSERT_EQ(environment.init(), 0);
        ASSERT_EQ(environment.activeCopy(), c.good);
        ASSERT_TRUE(environment.set("new", "1"));
        EXPECT_FALSE(quietSave(environment));
        ASSERT_TRUE(environment.set("later", "2"));
        EXPECT_TRUE(quietSave(environment));
        EXPECT_EQ(environment.activeCopy(), c.good);
        const std::string own = "copy=" + std::to_string(c.good);
        EXPECT_TRUE(copy(c.good) == makeCopy({own, "new=1", "later=2"}, c.serial));
        expectLoaded(c.good, {own, "new=1", "later=2"});
    }
}

TEST_F(BootEnvironmentTest, SaveBothWithABrokenCopyStillStoresTheList)
{
    writeImage(makeCopy({"a=1"}, 7), makeCopy({}, 0, false));
    setKnob("env.failwrite", "0x20000");
    BootEnvironment environment;
    ASSERT_EQ(environment.init(), 0);
    ASSERT_TRUE(environment.set("a", "2"));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(environment.saveBoth());
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(copy(1) == makeCopy({"a=2"}, 8));
}

TEST_F(BootEnvironmentTest, MalformedEntriesAreSkippedByEveryReaderAndWriter)
{
    // CRC-valid lists holding strings that are no variables.
    struct Case
    {
        const char *name;
        std::vector<std::string> list;
        const char *printed;
    };
    const Case cases[] = {
        {"empty names", {"=x", "a=1", "=", "b=2"}, "a=1\nb=2\n"},
        {"no =", {"novalue", "a=1", "b=2", "x"}, "a=1\nb=2\n"},
        {"a name twice", {"a=1", "b=2", "a=3"}, "a=1\nb=2\na=3\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeImage(makeCopy(c.list, 1), makeCopy({}, 0, false));
        BootEnvironment environment;
        ASSERT_EQ(environment.init(), 0);
        testing::internal::CaptureStdout();
        environment.printAll();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_STREQ(environment.get("a"), "1");
        EXPECT_STREQ(environment.get("b"), "2");
        EXPECT_EQ(environment.get("novalue"), nullptr);
        EXPECT_EQ(environment.get("x"), nullptr);

        // Each set leaves one string of its name, and the rewritten list
        // holds variables only.
        ASSERT_TRUE(environment.set("c", "3"));
        ASSERT_TRUE(environment.set("c", "4"));
        ASSERT_TRUE(environment.set("a", "5"));
        EXPECT_TRUE(loadedList(environment) == envimage::listBytes({"b=2", "c=4", "a=5"}));
        EXPECT_STREQ(environment.get("c"), "4");
        EXPECT_STREQ(environment.get("a"), "5");
        environment.remove("b");
        EXPECT_EQ(environment.get("b"), nullptr);
        EXPECT_TRUE(loadedList(environment) == envimage::listBytes({"c=4", "a=5"}));

        ASSERT_TRUE(quietSave(environment));
        expectLoaded(2, {"c=4", "a=5"});
    }
}

TEST_F(BootEnvironmentTest, DeleteRemovesEveryStringOfTheName)
{
    writeImage(makeCopy({"a=1", "=a", "b=2", "a=3", "a"}, 1), makeCopy({}, 0, false));
    BootEnvironment environment;
    ASSERT_EQ(environment.init(), 0);
    environment.remove("a");
    EXPECT_EQ(environment.get("a"), nullptr);
    EXPECT_STREQ(environment.get("b"), "2");
    EXPECT_TRUE(loadedList(environment) == envimage::listBytes({"b=2"}));
}

} // namespace
