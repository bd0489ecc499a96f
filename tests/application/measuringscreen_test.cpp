// The measuring screen of the built program on a fresh simulated board: the
// built-in preset's programme meter reading a steady test signal.
#include "runningmeterfixture.h"
#include "support/testdials.h"

#include <unistd.h>

namespace {

using MeasuringScreenTest = RunningMeterFixture;

TEST_F(MeasuringScreenTest, TheDefaultPresetShowsItsProgrammeMeterReadingTheSignal)
{
    auto child = start();
    ASSERT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();
    // The peak holds settle on the steady sine.
    sleep(6);
    const QImage picture = screenshot();
    child->write("q\n");
    EXPECT_EQ(child->waitForExit(endSeconds), 0) << child->output();
    EXPECT_TRUE(matchesReference(picture, reference("defaultpreset")));
}

// With the control bars up for good, a tap on the main bar's "Menu" key
// opens the main menu. The panel is portrait: the board's calibration maps
// the controller's (x, y) to the screen's (y, 479 - x), so the key's centre
// at screen (168, 448) is the controller point (31, 168).
TEST_F(MeasuringScreenTest, ATapOnTheControlBarsMenuKeyOpensTheMainMenu)
{
    writeFile(root() + "/configfs/global.xml",
              "<GlobalConfig>\n\t<ControlbarMode>ControlbarModePermanent</ControlbarMode>\n</GlobalConfig>\n");
    // The controller is read once a frame; the tap comes two seconds in,
    // well after the measuring screen is up.
    const std::string script = boardPath("touch.txt");
    writeFile(script, "120 down 31 168\n121-125 contact 31 168\n126 up 31 168\n");
    m_knobs += "touch.script=" + script + "\n";
    auto child = start();
    ASSERT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();
    sleep(4);
    const QImage picture = screenshot();
    child->write("q\n");
    EXPECT_EQ(child->waitForExit(endSeconds), 0) << child->output();
    EXPECT_TRUE(matchesReference(picture, reference("mainmenu")));
}

// A preset of a moving-coil meter on the board's stereo analogue input: the
// L/R dial above, the M/S dial below, with their lamps and read-outs of the
// steady sine (-8 dBFS) and the needles drawn over the dials each frame.
TEST_F(MeasuringScreenTest, AMovingCoilPresetShowsItsNeedlesOnTheDials)
{
    std::filesystem::create_directories(root() + "/configfs/kv5v/preset");
    std::filesystem::copy_file(std::string(TEST_SOURCE_DIR) + "/tests/application/presets/MOVINGCOIL.XML",
                               root() + "/configfs/kv5v/preset/MOVINGCOIL.XML");
    writeFile(root() + "/configfs/global.xml",
              "<GlobalConfig>\n\t<StartupPreset>MOVINGCOIL</StartupPreset>\n</GlobalConfig>\n");
    std::filesystem::create_directories(appPath("scale"));
    std::filesystem::copy(std::string(TEST_SOURCE_DIR) + "/device/app/scale", appPath("scale"));
    writeTestDials(QString::fromStdString(appPath("icons")));
    m_knobs = "audio.signal=sine\naudio.level=-8\n";
    auto child = start();
    ASSERT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();
    sleep(3);
    const QImage picture = screenshot();
    child->write("q\n");
    EXPECT_EQ(child->waitForExit(endSeconds), 0) << child->output();
    EXPECT_TRUE(matchesReference(picture, reference("movingcoilpreset")));
}

} // namespace
