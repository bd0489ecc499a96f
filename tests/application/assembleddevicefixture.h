#ifndef TESTS_APPLICATION_ASSEMBLEDDEVICEFIXTURE_H
#define TESTS_APPLICATION_ASSEMBLEDDEVICEFIXTURE_H

#include "runningprogram.h"
#include "shownscreen.h"

#include "support/childprocess.h"
#include "support/eventually.h"
#include "support/filetext.h"
#include "support/loopbackport.h"
#include "support/programrun.h"
#include "support/tempfolder.h"

#include "menubase/eventqueues.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The device folder as scripts/run.sh leaves it: laid out by
// scripts/assemble-device.sh from this build into a fresh folder and used as
// it is. The test adds only what a user sets: knobs in board/board.conf (a
// web port of its own; the panel window's stand-in, which passes on as
// touches the lines the test writes for each start of the meter) and, where
// a test says so, files a user or the unit writes.
class AssembledDeviceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ProgramResult assembled = runProgram(TEST_SOURCE_DIR "/scripts/assemble-device.sh",
                                                   {TEST_SOURCE_DIR, TEST_BINARY_DIR, m_folder.path("device")});
        ASSERT_EQ(assembled.status, 0) << assembled.err;
        m_port = freePort();
        ASSERT_GT(m_port, 0);
        // Each start of the meter starts the stand-in again (its board
        // folder is the third argument): it counts the starts and reads the
        // touches of its own start.
        const std::string panel = boardPath("panel.sh");
        writeFile(panel, "#!/bin/sh\n"
                         "n=$(($(cat \"$3/panel-starts\" 2>/dev/null || echo 0) + 1))\n"
                         "echo $n > \"$3/panel-starts\"\n"
                         "touch \"$3/taps-$n.txt\"\n"
                         "exec tail -n +1 -f --pid=$PPID \"$3/taps-$n.txt\"\n");
        std::filesystem::permissions(panel, std::filesystem::perms::owner_all);
        addKnobs("web.port=" + std::to_string(m_port) + "\npanel.program=" + panel + "\n");
    }

    void TearDown() override
    {
        if (m_meter)
            endMeter();
    }

    std::string devicePath(const std::string &relative) const { return m_folder.path("device/" + relative); }
    std::string boardPath(const std::string &relative) const { return devicePath("board/" + relative); }
    std::string appPath(const std::string &relative) const { return devicePath("app/" + relative); }

    // Lines added to the board's knobs, as a user adds them.
    void addKnobs(const std::string &lines)
    {
        std::ofstream out(boardPath("board.conf"), std::ios::app);
        out << lines;
    }

    // The meter as run.sh starts it, from app/bin: in the restart loop when
    // `loop`, else alone. A display name makes it start the panel's
    // stand-in; nothing draws on it.
    std::unique_ptr<ChildProcess> start(bool loop)
    {
        const std::vector<std::string> environment{"DISPLAY=:stand-in", "WAYLAND_DISPLAY="};
        if (loop)
            return std::make_unique<ChildProcess>("/bin/bash",
                                                  std::vector<std::string>{TEST_SOURCE_DIR "/scripts/restartloop.sh",
                                                                           "./instruments"},
                                                  boardPath(""), appPath("bin"), environment);
        return std::make_unique<ChildProcess>(appPath("bin/instruments"), std::vector<std::string>{}, boardPath(""),
                                              appPath("bin"), environment);
    }

    // A touch at a point of the upright portrait screen, given to the panel
    // of the meter's latest start once the program takes presses again
    // (it drops a press that comes within a few frames of the last one or of
    // a new screen). The controller's (x, y) is the screen's (479 - y, x).
    void tap(int x, int y) { touchController(479 - y, x); }

    // A touch at the controller's raw point (x, y), whatever the calibration
    // makes of it, given as tap() gives its touches.
    void touchController(int x, int y)
    {
        touchPanel({"down", "contact", "contact", "contact", "contact", "up"}, x, y);
    }

    // Reports of the panel at the controller's raw point (x, y), one an
    // event, given once the program takes presses again: "down" and
    // "contact" hold the finger there until an "up" lifts it.
    void touchPanel(const std::vector<std::string> &events, int x, int y)
    {
        std::string start;
        ASSERT_TRUE(waitFor([&] {
            std::ifstream in(boardPath("panel-starts"));
            return bool(in >> start);
        }));
        EXPECT_TRUE(waitForShownFrames(boardPath(""), EventQueues::InputBlockFrames + 1));
        std::ofstream out(boardPath("taps-" + start + ".txt"), std::ios::app);
        for (const std::string &event : events)
            out << event << ' ' << x << ' ' << y << '\n';
    }

    // A touch on a menu page, and the page it opens: the screen changes.
    void tapAndWaitForChange(int x, int y)
    {
        const QImage before = screenshot();
        tap(x, y);
        EXPECT_TRUE(waitFor([&] { return screenshot() != before; })) << "no change after the touch at " << x << ", "
                                                                    << y;
    }

    QImage screenshot() { return shownScreen(boardPath(""), m_folder.path("screen.png")); }

    // A menu page is light grey in the middle and where its Cancel key lies;
    // the measuring screen's Menu key is dark there.
    static bool menuShown(const QImage &shot)
    {
        return !shot.isNull() && qGray(shot.pixel(136, 300)) > 180 && qGray(shot.pixel(168, 448)) > 180;
    }

    // The meter started alone (m_meter), once it has come up and its web
    // server answers.
    void startMeter()
    {
        m_meter = start(false);
        waitUntilServing(*m_meter, m_port);
    }

    // "q" on its standard input ends the meter, with status 0.
    void endMeter()
    {
        quitMeter(*m_meter);
        m_meter.reset();
    }

    // The names of the entries of a folder below the device folder, hidden
    // ones too, sorted.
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

    // The example preset of the upright standard unit with a real-time
    // analyser in its radar's place, as a unit that has one would write it:
    // this unit makes no such instrument, its loudness sum it does.
    static std::string presetWithAnalyser()
    {
        std::string preset = readFile(TEST_SOURCE_DIR "/examples/presets/portrait/radar.xml");
        const std::pair<std::string, std::string> tags[] = {{"<RadarInstrument>", "<RtaInstrument>"},
                                                            {"</RadarInstrument>", "</RtaInstrument>"}};
        for (const auto &tag : tags)
            preset.replace(preset.find(tag.first), tag.first.size(), tag.second);
        return preset;
    }

    int m_port = 0;
    std::unique_ptr<ChildProcess> m_meter;

private:
    TempFolder m_folder;
};

#endif
