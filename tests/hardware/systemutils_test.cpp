#include "support/boarddriversfixture.h"
#include "support/tempfolder.h"

#include "hardware/cpuload.h"
#include "hardware/systemcommand.h"
#include "hardware/systemutils.h"
#include "hardware/watchdog.h"

#include <QCoreApplication>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

QStringList &collectedDebugMessages()
{
    static QStringList messages;
    return messages;
}

void collectDebugMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    collectedDebugMessages() << message;
}

// The Qt messages sent while `run` runs.
template <typename F> QStringList debugMessagesOf(F run)
{
    collectedDebugMessages().clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectDebugMessage);
    run();
    qInstallMessageHandler(previous);
    return collectedDebugMessages();
}

class SystemUtilsTest : public BoardDriversFixture
{
protected:
    void SetUp() override
    {
        BoardDriversFixture::SetUp();
        // The device folder's stand-ins for the external programs.
        for (const char *folder : {"bin", "lib"})
            std::filesystem::copy(std::string(TEST_SOURCE_DIR) + "/device/board/" + folder, boardPath(folder),
                                  std::filesystem::copy_options::recursive);
    }
    std::string commands() { return readFile(boardPath("commands.log")); }
    void mounts(const std::string &points)
    {
        std::string text;
        for (size_t start = 0; start < points.size();) {
            size_t end = points.find(',', start);
            if (end == std::string::npos)
                end = points.size();
            text += "/dev/sdx " + points.substr(start, end - start) + " vfat rw 0 0\n";
            start = end + 1;
        }
        writeFile(boardPath("proc/mounts"), "rootfs / rootfs rw 0 0\n" + text);
    }
};

TEST_F(SystemUtilsTest, UsbStickDiscovery)
{
    struct Case { const char *mounted; const char *found; };
    const Case cases[] = {{"/usb/b1,/usb/c", "/usb/c"}, {"/usb/q", ""}, {"/usb/q,/usb/t9", "/usb/t9"},
                          {"/usb/a2,/usb/s1", "/usb/s1"}, {"/usbx/a", ""}, {"", ""}};
    for (const Case &c : cases) {
        mounts(c.mounted);
        EXPECT_EQ(getUsbStickPath().toStdString(), c.found) << c.mounted;
    }
    std::filesystem::remove(boardPath("proc/mounts"));
    EXPECT_FALSE(isUsbStickPresent());
    EXPECT_EQ(getUsbDataPath(), "/zav/");
}

// The stick is looked for many times a minute; the debug line names it only
// when it comes, goes or changes.
TEST_F(SystemUtilsTest, TheStickIsNamedWhenItComesAndGoes)
{
    mounts("");
    getUsbStickPath(); // whatever an earlier test left found
    struct Step { const char *mounted; const char *said; };
    const Step steps[] = {
        {"", ""},
        {"/usb/a", "found stick path :  \"/usb/a\""},
        {"/usb/a", ""},
        {"/usb/b,/usb/c1", "found stick path :  \"/usb/b\""},
        {"", "stick removed :  \"/usb/b\""},
        {"", ""},
    };
    for (const Step &step : steps) {
        mounts(step.mounted);
        const QStringList said = debugMessagesOf([] {
            for (int i = 0; i < 3; ++i)
                getUsbStickPath();
            isUsbStickPresent();
            getUsbPresetPath();
        });
        EXPECT_EQ(said.join('\n').toStdString(), step.said) << step.mounted;
    }
}

TEST_F(SystemUtilsTest, PresetPathFollowsTheRotation)
{
    mounts("/usb/a");
    m_settings.m_rotation = true;
    EXPECT_EQ(getUsbPresetPath(), "/usb/a/zav/kv5v/");
    m_settings.m_rotation = false;
    EXPECT_EQ(getUsbPresetPath(), "/usb/a/zav/kv5h/");
    EXPECT_EQ(getConfigDirName(3), "kv5v/");
    EXPECT_EQ(getConfigDirName(1), "kv5v/");
    EXPECT_EQ(getConfigDirName(0), "kv5h/");
    EXPECT_EQ(getConfigDirName(2), "kv5h/");
}

TEST_F(SystemUtilsTest, RebootCreatesTheMarkerAndRunsTheStandIns)
{
    rebootSystem();
    EXPECT_TRUE(std::filesystem::exists(boardPath("tmp/instruments-exit")));
    EXPECT_EQ(commands(), "sync\nsync\nreboot\n");
}

TEST_F(SystemUtilsTest, ExitApplicationEndsWithStatusZeroAndTheMarker)
{
    writeFile(boardPath("tmp/instruments-exit"), "old");
    EXPECT_EXIT(exitApplication(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readFile(boardPath("tmp/instruments-exit")), "");
    EXPECT_EQ(commands(), "sync\nsync\n");
}

// The start script starts the program again only when it finds the marker:
// one that cannot be written is said, or a restart would end the program
// without a word.
TEST_F(SystemUtilsTest, AnExitMarkerThatCannotBeWrittenIsSaid)
{
    const std::string tmp = boardPath("tmp");
    const std::string marker = tmp + "/instruments-exit";
    const auto folder = [](const std::string &path) { std::filesystem::create_directories(path); };
    const struct
    {
        const char *board;
        std::function<void()> lay;
        const char *reason; // the system's word for it; empty: written
    } cases[] = {
        {"tmp/ a folder", [&] { folder(tmp); }, ""},
        {"no tmp/", [] {}, "No such file or directory"},
        {"tmp a file", [&] { writeFile(tmp, ""); }, "Not a directory"},
        {"the marker a folder", [&] { folder(marker); }, "Is a directory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.board);
        std::filesystem::remove_all(tmp);
        c.lay();
        const std::string said = captureStdout([] { createExitMarker(); });
        if (*c.reason == '\0') {
            EXPECT_EQ(said, "");
            EXPECT_TRUE(std::filesystem::is_regular_file(marker));
        } else {
            EXPECT_EQ(said, "warning: exit marker " + marker + " not written (" + c.reason
                                + "): the program will not be started again\n");
        }
    }
}

// With an event loop, a restart or reboot asked for waits for it: the loop
// quits, and only after the program's shutdown does the reboot run.
TEST_F(SystemUtilsTest, WithAnEventLoopTheEndWaitsForTheShutdown)
{
    int argc = 1;
    char name[] = "instruments";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    exitApplication();
    rebootSystem();
    EXPECT_TRUE(std::filesystem::exists(boardPath("tmp/instruments-exit")));
    EXPECT_EQ(commands(), "sync\nsync\nsync\nsync\n");
    EXPECT_EQ(app.exec(), 0);
    EXPECT_EQ(requestedProgramEnd(), ProgramEnd::Reboot);
    finishProgramEnd();
    EXPECT_EQ(commands(), "sync\nsync\nsync\nsync\nreboot\n");
}

// Each text is the load over the interval since the previous reading, the
// first one included: the counters the system summed since boot (here 10,000
// s of a 10-processor machine) are the start of the first interval, not its
// load.
TEST(CpuLoad, RecomputedAtMostEveryThreeSeconds)
{
    const TempFolder folder;
    const std::string &dir = folder.dir();
    const std::string stat = dir + "/stat";
    auto writeStat = [&](const char *line) { std::ofstream(stat) << line << "\ncpu0 1 2 3\n"; };
    writeStat("cpu  2000000 0 3000000 95000000 0 0 0 0 0 0");
    CpuLoad load(0, stat);
    writeStat("cpu  2000300 0 3000300 95006000 0 0 0 0 0 0");
    EXPECT_STREQ(load.text(1000000, stat), "");
    EXPECT_STREQ(load.text(6000000, stat),
                 "CPU: sum: 100%, user: 50%, nice: 0%, system: 50%, idle: 1000%, iowait: 0%, irq: 0%, softirq:0%");
    writeStat("cpu   2000600  30 3000300 95006600 30 0 0");
    EXPECT_STREQ(load.text(7000000, stat), load.text(6000000, stat)); // only 1 s later
    EXPECT_STREQ(load.text(12000000, stat),
                 "CPU: sum: 60%, user: 50%, nice: 5%, system: 0%, idle: 100%, iowait: 5%, irq: 0%, softirq:0%");
    // A reading that fails shows nothing, and the one after it only starts
    // the next interval.
    EXPECT_STREQ(load.text(20000000, dir + "/missing"), "");
    writeStat("cpu  2001000 0 3000300 95006600 30 0 0");
    EXPECT_STREQ(load.text(24000000, stat), "");
    writeStat("cpu  2001400 0 3000300 95006600 30 0 0");
    EXPECT_STREQ(load.text(28000000, stat),
                 "CPU: sum: 100%, user: 100%, nice: 0%, system: 0%, idle: 0%, iowait: 0%, irq: 0%, softirq:0%");
}

// Without counters at construction the first reading starts the first
// interval.
TEST(CpuLoad, WithoutCountersAtTheStartTheFirstReadingStartsTheInterval)
{
    const TempFolder folder;
    const std::string stat = folder.dir() + "/stat";
    CpuLoad load(0, stat);
    std::ofstream(stat) << "cpu  2000000 0 3000000 95000000 0 0 0 0 0 0\n";
    EXPECT_STREQ(load.text(4000000, stat), "");
    std::ofstream(stat) << "cpu  2000200 0 3000000 95000200 0 0 0 0 0 0\n";
    EXPECT_STREQ(load.text(8000000, stat),
                 "CPU: sum: 50%, user: 50%, nice: 0%, system: 0%, idle: 50%, iowait: 0%, irq: 0%, softirq:0%");
}

} // namespace
