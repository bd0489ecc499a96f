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
    // whose 0 dB line is row 37 and whose -60 dB end row 278 (the 10 dB
    // lines lie 40.2 rows apart; the control bars, up for good on this
    // mainboard, take the bottom 122 rows). A 10 ms meter on a digital scale
    // without integration correction reads a steady sine 0.4 dB (under 2
    // rows) below its peak, so the tolerance is 3 rows, under a dB.
    const int top = 37;
    const int bottom = 278;
    const double expected = top + (bottom - top) * 18.0 / 60.0;
    for (int x : {90, 210})
        EXPECT_NEAR(litTop(picture, x, top, bottom), expected, 3.0) << "bar at column " << x;

    // Below it the correlator lies as a bar across its strip (it fits there;
    // no "too small" notice) and reads the identical channels' correlation
    // +1: row 331 of its bar is lit green from the middle (column 135) to
    // the right end (column 240), and nowhere left of the middle.
    const auto green = [&](int x) {
        const QRgb p = picture.pixel(x, 331);
        return qGreen(p) > 150 && qRed(p) < 100 && qBlue(p) < 100;
    };
    int right = 0;
    int left = 0;
    for (int x = 0; x < picture.width(); ++x)
        (x >= 135 ? right : left) += green(x);
    EXPECT_GE(right, 100);
    EXPECT_EQ(left, 0);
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

// The row below which a bar in column x is lit: scanning up from its bottom
// row, the first row in the unlit colour (a grid line or the peak-hold mark
// is never that colour) ends the lit part.
int litEdge(const QImage &picture, int x, int top, int bottom, QRgb unlit)
{
    for (int y = bottom; y >= top; --y) {
        if (picture.pixel(x, y) == unlit)
            return y + 1;
    }
    return top;
}

// A preset of a loudness sum over the whole screen, on the AES inputs of a
// stereo EBU group: the board's sine at -23 dBFS is a programme of -23 LUFS,
// so the momentary, short-term and integrated numbers all read 0 LU, and
// every bar stands at 0 LU on the +9 scale, two thirds of its length.
TEST_F(MeasuringScreenTest, ALoudnessSumShowsEveryBarAtItsNumber)
{
    std::filesystem::create_directories(root() + "/configfs/kv5v/preset");
    std::filesystem::copy_file(std::string(TEST_SOURCE_DIR) + "/tests/application/presets/LOUDNESSSUM.XML",
                               root() + "/configfs/kv5v/preset/LOUDNESSSUM.XML");
    writeFile(root() + "/configfs/global.xml",
              "<GlobalConfig>\n\t<StartupPreset>LOUDNESSSUM</StartupPreset>\n</GlobalConfig>\n");
    std::filesystem::create_directories(appPath("scale"));
    std::filesystem::copy(std::string(TEST_SOURCE_DIR) + "/device/app/scale", appPath("scale"));
    m_knobs = "audio.signal=sine\naudio.level=-23\n";
    auto child = start();
    ASSERT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();
    // The short-term window (3 s) fills, the integrated value settles.
    sleep(8);
    const QImage picture = screenshot();
    child->write("q\n");
    EXPECT_EQ(child->waitForExit(endSeconds), 0) << child->output();
    ASSERT_EQ(picture.size(), QSize(272, 480));

    // The bars' rows run from 35 (+9 LU) to 391 (-18 LU); 0 LU lies at 667
    // thousandths of the length from the bottom. Columns of M, S and I.
    const int top = 35;
    const int bottom = 391;
    const QRgb unlit = picture.pixel(60, top + 2);
    const double expected = bottom + 1 - (bottom + 1 - top) * 0.667;
    const struct
    {
        const char *bar;
        int x;
    } bars[] = {{"M", 60}, {"S", 150}, {"I", 225}};
    for (const auto &bar : bars)
        EXPECT_NEAR(litEdge(picture, bar.x, top, bottom, unlit), expected, 3.0) << bar.bar;
}

} // namespace
