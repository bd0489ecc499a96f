// The measuring screen of the built program on a fresh simulated board: the
// built-in preset's programme meter reading a steady test signal.
#include "runningmeterfixture.h"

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

} // namespace
