// The measuring screen of the built program on a fresh simulated board: the
// built-in preset's programme meter reading a steady test signal.
#include "runningmeterfixture.h"
#include "support/testdials.h"

#include <unistd.h>

namespace {

using MeasuringScreenTest = RunningMeterFixture;

// Row of the top of the lit part of the bar in column x, between the rows
// of its scale's top and bottom end (the colour lit just above the bottom,
// over two rows so that a grid line is not taken for it); the bottom if
// none is lit.
int litTop(const QImage &picture, int x, int top, int bottom)
{
    const QRgb lit = picture.pixel(x, bottom - 2);
    for (int y = top; y + 1 < bottom; ++y) {
        if (picture.pixel(x, y) == lit && picture.pixel(x, y + 1) == lit)
            return y;
    }
    return bottom;
}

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

    // Both bars stand at the sine's level on their -60 to 0 dBFS scale,
    // whose 0 dB line is row 37 and whose -60 dB end row 378 (the 10 dB
    // lines lie 56.8 rows apart). A 10 ms meter on a digital scale without
    // integration correction reads a steady sine 0.4 dB (2 rows) below its
    // peak, so the tolerance is 3 rows, half a dB.
    const int top = 37;
    const int bottom = 378;
    const double expected = top + (bottom - top) * 18.0 / 60.0;
    for (int x : {90, 210})
        EXPECT_NEAR(litTop(picture, x, top, bottom), expected, 3.0) << "bar at column " << x;
}

// A sine above full scale clips both converters: the loudness processor
// flags the overs and the channels' over lamps, the headers carrying their
// labels, light (unlit in the picture of the -18 dBFS sine above).
TEST_F(MeasuringScreenTest, TheOverLampsLightOnAClippingSignal)
{
    m_knobs = "audio.signal=sine\naudio.level=3\n";
    auto child = start();
    ASSERT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();
    sleep(4);
    const QImage picture = screenshot();
    child->write("q\n");
    EXPECT_EQ(child->waitForExit(endSeconds), 0) << child->output();
    EXPECT_TRUE(matchesReference(picture, reference("overlamps")));

    const QImage unlit(QString::fromStdString(reference("defaultpreset")));
    ASSERT_FALSE(unlit.isNull());
    for (int x : {70, 190}) {
        // The header's face left of its label.
        const QRgb lamp = picture.pixel(x, 12);
        EXPECT_NE(lamp, unlit.pixel(x, 12)) << "lamp at column " << x;
        EXPECT_GT(qRed(lamp) + qGreen(lamp) + qBlue(lamp), qRed(unlit.pixel(x, 12)) + qGreen(unlit.pixel(x, 12)) + qBlue(unlit.pixel(x, 12)))
            << "a lit lamp is brighter, at column " << x;
    }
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
