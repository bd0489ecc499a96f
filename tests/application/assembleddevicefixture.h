#ifndef TESTS_APPLICATION_ASSEMBLEDDEVICEFIXTURE_H
#define TESTS_APPLICATION_ASSEMBLEDDEVICEFIXTURE_H

#include "runningprogram.h"
#include "support/childprocess.h"
#include "support/eventually.h"
#include "support/filetext.h"
#include "support/loopbackport.h"
#include "support/programrun.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The device folder as the run command leaves it (scripts/assemble-device.sh
// over the built programs, nothing added by the test), in a temporary
// folder, and the meter started from its app/bin on its board, as
// scripts/run.sh starts it. The one knob set is the web server's port, as a
// user running several meters sets it in board/board.conf.
class AssembledDeviceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_device = m_folder.path("device");
        const ProgramResult assembled =
            runProgram(TEST_SOURCE_DIR "/scripts/assemble-device.sh", {TEST_SOURCE_DIR, TEST_BINARY_DIR, m_device});
        ASSERT_EQ(assembled.status, 0) << assembled.out << assembled.err;
        m_port = freePort();
        ASSERT_GT(m_port, 0);
        writeFile(devicePath("board/board.conf"),
                  readFile(devicePath("board/board.conf")) + "web.port=" + std::to_string(m_port) + "\n");
    }

    void TearDown() override
    {
        if (m_meter)
            endMeter();
    }

    std::string devicePath(const std::string &relative) const { return m_device + "/" + relative; }

    // The meter, once it has come up and its web server answers.
    void startMeter()
    {
        m_meter = std::make_unique<ChildProcess>(devicePath("app/bin/instruments"), std::vector<std::string>{"instruments"},
                                                 devicePath("board"), devicePath("app/bin"),
                                                 std::vector<std::string>{"DISPLAY=", "WAYLAND_DISPLAY="});
        ASSERT_TRUE(m_meter->waitForOutput("Initialization finished.", startSeconds)) << m_meter->output();
        ASSERT_TRUE(waitFor([this] { return accepts(m_port); })) << m_meter->output();
    }

    // "q" on its standard input ends the meter, with status 0.
    void endMeter()
    {
        m_meter->write("q\n");
        EXPECT_EQ(m_meter->waitForExit(endSeconds), 0) << m_meter->output();
        m_meter.reset();
    }

    // The regular files of a folder below the device folder, hidden ones
    // too, by name.
    std::vector<std::string> filesIn(const std::string &relative) const
    {
        std::vector<std::string> names;
        if (std::filesystem::is_directory(devicePath(relative))) {
            for (const auto &entry : std::filesystem::directory_iterator(devicePath(relative)))
                names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder m_folder;
    std::string m_device;
    int m_port = 0;
    std::unique_ptr<ChildProcess> m_meter;
};

#endif
