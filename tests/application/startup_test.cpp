// The built program started on a simulated board as a child process, as the
// device's start scripts start it.
#include "runningprogram.h"
#include "support/childprocess.h"
#include "support/devicefolderfixture.h"
#include "support/eventually.h"
#include "support/filetext.h"

#include <QImage>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

class StartupTest : public DeviceFolderFixture
{
protected:
    void SetUp() override
    {
        DeviceFolderFixture::SetUp();
        // The settings folder, which the device always has.
        std::filesystem::create_directories(root() + "/configfs");
    }

    std::unique_ptr<ChildProcess> start(const std::vector<std::string> &args = {"instruments"})
    {
        // No window: these tests run with or without a display.
        return std::make_unique<ChildProcess>(program, args, m_dir, appPath("bin"),
                                              std::vector<std::string>{"DISPLAY=", "WAYLAND_DISPLAY="});
    }

    // The shown page recorded by the simulated frame buffer.
    int shownPage()
    {
        std::ifstream in(boardPath("fb0.shown"));
        int page = -1;
        in >> page;
        return page;
    }

    static size_t positionOf(const std::string &text, const std::string &line)
    {
        return text.find(line);
    }
};

TEST_F(StartupTest, StartsInOrderPaintsFramesAndEndsOnQ)
{
    // The English translation file as the build compiles it for the device.
    std::filesystem::create_directories(appPath("language/en"));
    std::filesystem::copy_file(TEST_BINARY_DIR "/language/en/instruments.qm", appPath("language/en/instruments.qm"));
    auto child = start();
    ASSERT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();
    // Frames reach the display: the shown page keeps changing.
    std::vector<int> pages;
    eventually(
        [&] {
            const int page = shownPage();
            if (pages.empty() || pages.back() != page)
                pages.push_back(page);
            return pages.size() >= 3;
        },
        qint64(programStateSeconds * 1000), 10);
    EXPECT_GE(pages.size(), 3u);
    child->write("q\n");
    EXPECT_EQ(child->waitForExit(endSeconds), 0);
    const std::string out = child->output();
    const char *const inOrder[] = {"Launching instruments compiled at", "init hardware...",
                                   "starting application now...", "language file loaded: ../language/en/instruments",
                                   "Initialization finished.", "Starting application.", "exitHandler"};
    size_t last = 0;
    for (const char *line : inOrder) {
        const size_t at = positionOf(out, line);
        ASSERT_NE(at, std::string::npos) << line << "\n" << out;
        EXPECT_GE(at, last) << line;
        last = at;
    }
    EXPECT_EQ(out.find("starting in safe mode"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(root() + "/configfs/crashlog.txt"));
}

// The orderly ends by signal, each with status 0 through the exit handler;
// the crashes and the abort with status 1.
TEST_F(StartupTest, SignalsEndWithTheirStatus)
{
    struct Case
    {
        int signalNumber;
        int status;
        bool crashLog;
    };
    const Case cases[] = {
        {SIGTERM, 0, false}, {SIGINT, 0, false}, {SIGQUIT, 0, false}, {SIGSEGV, 1, true}, {SIGABRT, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.signalNumber);
        std::filesystem::remove(root() + "/configfs/crashlog.txt");
        auto child = start();
        ASSERT_TRUE(child->waitForOutput("Initialization finished.", startSeconds)) << child->output();
        child->signal(c.signalNumber);
        EXPECT_EQ(child->waitForExit(endSeconds), c.status) << child->output();
        // A crash ends through the exit handler's work too.
        if (c.status == 0 || c.crashLog) {
            EXPECT_NE(child->output().find("exitHandler"), std::string::npos);
        }
        EXPECT_EQ(std::filesystem::exists(root() + "/configfs/crashlog.txt"), c.crashLog);
    }
}

TEST_F(StartupTest, ASecondTerminationSignalEndsAtOnce)
{
    auto child = start();
    ASSERT_TRUE(child->waitForOutput("Initialization finished.", startSeconds));
    child->signal(SIGTERM);
    child->signal(SIGTERM);
    EXPECT_EQ(child->waitForExit(endSeconds), 0);
    EXPECT_NE(child->output().find("exitHandler"), std::string::npos);
}

TEST_F(StartupTest, FatalStartUpFailuresEndWithStatusOne)
{
    struct Case
    {
        const char *knob;
        const char *message;
    };
    const Case cases[] = {
        {"spi.fail.open=1\n", "hardware initialization failed"},
        {"fb.fail.open=1\n", "screen connection failed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.knob);
        writeKnobs(c.knob);
        auto child = start();
        EXPECT_EQ(child->waitForExit(startSeconds), 1);
        EXPECT_NE(child->output().find(c.message), std::string::npos) << child->output();
        EXPECT_EQ(child->output().find("Initialization finished."), std::string::npos);
    }
}

// "safe" counts only as the second argument after the program's name.
TEST_F(StartupTest, SafeStartSelectsTheDefaultPreset)
{
    struct Case
    {
        std::vector<std::string> args;
        bool safe;
    };
    const Case cases[] = {{{"x", "safe"}, true}, {{"safe"}, false}};
    for (const Case &c : cases) {
        auto child = start(c.args);
        ASSERT_TRUE(child->waitForOutput("Initialization finished.", startSeconds)) << child->output();
        child->write("q\n");
        EXPECT_EQ(child->waitForExit(endSeconds), 0);
        const std::string out = child->output();
        EXPECT_EQ(out.find("starting in safe mode with default preset") != std::string::npos, c.safe) << out;
        const std::string settings = readFile(root() + "/configfs/global.xml");
        EXPECT_NE(settings.find("<StartupPreset>DEFAULT</StartupPreset>"), std::string::npos) << settings;
    }
}

// A display whose vertical blank never comes holds the blank thread in the
// device's wait for good; the program still ends.
TEST_F(StartupTest, ShutdownDoesNotHangOnAThreadBlockedInTheDisplaysWait)
{
    writeKnobs("fb.vsync=manual\n");
    auto child = start();
    ASSERT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();
    child->write("q\n");
    EXPECT_EQ(child->waitForExit(endSeconds), 0) << child->output();
    EXPECT_NE(child->output().find("exitHandler"), std::string::npos);
}

// Without a calibration file the calibration screen runs: three touches at
// the marks of the upright screen, each lifted before the next, write the
// calibration file.
TEST_F(StartupTest, CalibrationRunsOnABoardWithoutCalibrationFile)
{
    const std::string script = boardPath("touch.txt");
    writeFile(script, "20-39 down 440 30\n"
                      "40-59 up 440 30\n"
                      "60-79 down 428 240\n"
                      "80-99 up 428 240\n"
                      "100-119 down 50 236\n"
                      "120-139 up 50 236\n");
    writeKnobs("touch.script=" + script + "\n");
    const std::string file = boardPath("configfs/touchscreen/pointercal-9-90.txt");
    ASSERT_FALSE(std::filesystem::exists(file));
    auto child = start();
    ASSERT_TRUE(child->waitForOutput("calibration bottom right:", startSeconds)) << child->output();
    child->write("q\n");
    EXPECT_EQ(child->waitForExit(endSeconds), 0);
    const std::string out = child->output();
    EXPECT_LT(out.find("calibration top left: "), out.find("calibration top right: "));
    EXPECT_LT(out.find("calibration top right: "), out.find("calibration bottom right: "));
    ASSERT_TRUE(std::filesystem::exists(file));
    long long v[7] = {};
    std::istringstream in(readFile(file));
    for (long long &value : v)
        in >> value;
    EXPECT_TRUE(in) << readFile(file);
    EXPECT_NE(v[6], 0);
}

TEST_F(StartupTest, TheCalibrationScreenShowsItsFirstMark)
{
    // The white and the coloured pixels of the shown page of the 480-pixel
    // wide panel; none before it is shown.
    struct Pixels
    {
        int white = 0;
        int coloured = 0;
    };
    const auto shownPixels = [this] {
        std::ifstream in(boardPath("fb0.shown"));
        int page = 0, width = 0, height = 0;
        in >> page >> width >> height;
        const std::string memory = readFile(boardPath("fb0"));
        Pixels counted;
        if (width != 480 || memory.size() < size_t((page + 1) * width * height * 2))
            return counted;
        const auto *pixels = reinterpret_cast<const uint16_t *>(memory.data()) + size_t(page) * width * height;
        for (int i = 0; i < width * height; ++i) {
            counted.white += pixels[i] == 0xFFFF;
            counted.coloured += pixels[i] != 0 && pixels[i] != 0xFFFF;
        }
        return counted;
    };
    auto child = start();
    ASSERT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();
    waitFor([&] {
        const Pixels shown = shownPixels();
        return shown.white > 100 && shown.coloured > 10;
    });
    child->write("q\n");
    EXPECT_EQ(child->waitForExit(endSeconds), 0);
    // The last shown page: black, the text in white, the first mark.
    const Pixels shown = shownPixels();
    EXPECT_GT(shown.white, 100);
    EXPECT_GT(shown.coloured, 10);
}

} // namespace
