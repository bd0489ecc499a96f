#ifndef TESTS_APPLICATION_RUNNINGMETERFIXTURE_H
#define TESTS_APPLICATION_RUNNINGMETERFIXTURE_H

#include "runningprogram.h"
#include "shownscreen.h"
#include "support/childprocess.h"
#include "support/devicefolderfixture.h"
#include "support/eventually.h"
#include "support/filetext.h"
#include "support/referenceimage.h"

#include "menubase/eventqueues.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The built program running on a fresh simulated board laid out as the
// device, with a calibrated portrait panel, so that the measuring screen
// comes up at once.
class RunningMeterFixture : public DeviceFolderFixture
{
public:
    // A touch at a point of the upright portrait screen, held for `frames`
    // reports (the cursor keys repeat while held).
    struct Tap
    {
        int x;
        int y;
        int frames = 5;
    };
    // The measuring screen's Menu key, and the Back key of every menu page.
    static constexpr Tap MenuKey{168, 448, 5};
    static constexpr Tap BackKey{104, 454, 5};

protected:
    void SetUp() override
    {
        DeviceFolderFixture::SetUp();
        std::filesystem::create_directories(root() + "/configfs");
        // A calibrated panel, so that the measuring screen comes up at once.
        std::filesystem::create_directories(boardPath("configfs/touchscreen"));
        writeFile(boardPath("configfs/touchscreen/pointercal-9-90.txt"), "0 65536 0 -65536 0 31391744 65536\n");
        writeFile(boardPath("configfs/touchscreen/pointercal-9-0.txt"),
                  "-65536 0 31391744 0 -65536 17760256 65536\n");
        m_knobs = "audio.signal=sine\naudio.level=-18\n";
    }

    // The program, without a display unless `environment` gives one.
    std::unique_ptr<ChildProcess> start(const std::vector<std::string> &environment = {"DISPLAY=",
                                                                                       "WAYLAND_DISPLAY="})
    {
        // The program is not the test's process: no one reads the board's
        // request logs, which a meter left running would only fill.
        writeKnobs("spi.log=0\ni2c.log=0\n" + m_knobs);
        return std::make_unique<ChildProcess>(program, std::vector<std::string>{"instruments"}, m_dir, appPath("bin"),
                                              environment);
    }

    QImage screenshot() { return shownScreen(boardPath(""), root() + "/screen.png"); }

    // One tap every `spacing` frames from the second second on, counted in
    // the frames the program has shown: a program that falls behind meets
    // each tap with the page the taps before it opened. The board's
    // calibration maps the controller's (x, y) to the screen's (y, 479 - x).
    void scriptTaps(const std::vector<Tap> &taps, int spacing = 60)
    {
        std::ostringstream script;
        int frame = 120;
        for (const Tap &tap : taps) {
            const int x = 479 - tap.y;
            const int y = tap.x;
            script << frame << " down " << x << ' ' << y << '\n'
                   << frame + 1 << '-' << frame + tap.frames << " contact " << x << ' ' << y << '\n'
                   << frame + tap.frames + 1 << " up " << x << ' ' << y << '\n';
            frame += std::max(spacing, tap.frames + spacing / 2);
        }
        const std::string file = boardPath("touch.txt");
        writeFile(file, script.str());
        m_knobs += "touch.script=" + file + "\ntouch.clock=frames\n";
    }

    // The screen once it shows the reference picture `name` (the bars and
    // holds settled on a steady signal, the page of scripted taps up), or
    // the last one after a minute.
    QImage screenOnceItShows(const std::string &name)
    {
        waitForFirstPage();
        return pictureOnceItShows([this] { return screenshot(); }, reference(name));
    }

    // Until the program has shown its first page, which a screenshot needs.
    void waitForFirstPage()
    {
        EXPECT_TRUE(waitFor([this] { return std::filesystem::exists(boardPath("fb0.shown")); }));
    }

    // Until the program has shown `frames` more frames.
    void waitForFrames(int frames) { EXPECT_TRUE(waitForShownFrames(boardPath(""), frames)); }

    // Until the program takes a press again: it drops a press that comes
    // within a few frames of the last one or of a new screen, which is
    // shorter than a hand needs but not than a test.
    void waitUntilPressesAreTaken() { waitForFrames(EventQueues::InputBlockFrames + 1); }

    // Until the preset `name` is stored (the Save of scripted taps, the
    // file written whole under its name); false if it is not after four
    // minutes. The taps come at their frames, which a loaded machine draws
    // at a fraction of the rate.
    bool waitForPresetFile(const std::string &name)
    {
        const std::string file = root() + "/configfs/kv5v/preset/" + name + ".XML";
        return waitFor([&file] { return std::filesystem::exists(file); }, 240);
    }

    std::string presetFile(const std::string &name)
    {
        std::ifstream in(root() + "/configfs/kv5v/preset/" + name + ".XML");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static std::string reference(const std::string &name)
    {
        return std::string(TEST_SOURCE_DIR) + "/tests/application/reference/" + name + ".png";
    }

    std::string m_knobs;
};

#endif
