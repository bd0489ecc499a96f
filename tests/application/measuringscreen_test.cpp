// The measuring screen of the built program on a fresh simulated board: the
// built-in preset's programme meter reading a steady test signal.
#include "runningmeterfixture.h"
#include "support/testdials.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

class MeasuringScreenTest : public RunningMeterFixture
{
protected:
    // The screen of the program once it shows the reference picture `name`
    // (or the last one after a minute); the program is ended then.
    QImage screenShowing(const std::string &name)
    {
        auto child = start();
        if (!child->waitForOutput("Starting application.", startSeconds)) {
            ADD_FAILURE() << child->output();
            return QImage();
        }
        const QImage picture = screenOnceItShows(name);
        child->write("q\n");
        EXPECT_EQ(child->waitForExit(endSeconds), 0) << child->output();
        return picture;
    }
};

// Row of the top of the part of the bar in column x lit in the colour `lit`,
// between the rows of its scale's top and bottom end (over two rows, so that
// a grid line is not taken for it); the bottom if none is lit.
int litTop(const QImage &picture, int x, int top, int bottom, QRgb lit)
{
    for (int y = top; y + 1 < bottom; ++y) {
        if (picture.pixel(x, y) == lit && picture.pixel(x, y + 1) == lit)
            return y;
    }
    return bottom;
}

TEST_F(MeasuringScreenTest, TheDefaultPresetShowsItsProgrammeMeterReadingTheSignal)
{
    // The peak holds settle on the steady sine.
    const QImage picture = screenShowing("defaultpreset");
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
        EXPECT_NEAR(litTop(picture, x, top, bottom, picture.pixel(x, bottom - 2)), expected, 3.0)
            << "bar at column " << x;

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

// The built-in preset on the device's scale files, with a steady -3 dBFS
// tone: the read-out says -3.0 (the picture), and the bars, lit up to -3 dBFS,
// show the headroom of the meter's settings (-9 dBFS) in a colour of its own
// above the colour of the levels below it.
TEST_F(MeasuringScreenTest, TheDefaultPresetsBarsShowTheHeadroomZoneInItsOwnColour)
{
    std::filesystem::copy(std::string(TEST_SOURCE_DIR) + "/device/app/scale", appPath("scale"));
    m_knobs = "audio.signal=sine\naudio.level=-3\n";
    const QImage picture = screenShowing("defaultpresetheadroom");
    EXPECT_TRUE(matchesReference(picture, reference("defaultpresetheadroom")));

    // The -60 to 0 dBFS scale as in the test above: 0 dB at row 37, -60 dB
    // at row 278; the grid's dotted lines lie at every second dB, so the
    // colours are taken between them.
    const int top = 37;
    const int bottom = 278;
    const auto row = [&](double level) { return int(std::lround(top - (bottom - top) * level / 60.0)); };
    for (int x : {90, 210}) {
        const QRgb headroom = picture.pixel(x, row(-5.0));
        const QRgb below = picture.pixel(x, row(-15.0));
        const QRgb unlit = picture.pixel(x, row(-1.0));
        EXPECT_NE(headroom, below) << "column " << x;
        EXPECT_NE(headroom, unlit) << "column " << x;
        EXPECT_NE(below, unlit) << "column " << x;
        // The colours change at the headroom, and the bar ends at the tone's
        // level (a row is 0.25 dB).
        EXPECT_EQ(picture.pixel(x, row(-8.5)), headroom) << "column " << x;
        EXPECT_EQ(picture.pixel(x, row(-9.5)), below) << "column " << x;
        EXPECT_NEAR(litTop(picture, x, top, bottom, headroom), row(-3.0), 1.0) << "column " << x;
    }
}

// A sine above full scale clips both converters: the loudness processor
// flags the overs and the channels' over lamps, the headers carrying their
// labels, light (unlit in the picture of the -18 dBFS sine above).
TEST_F(MeasuringScreenTest, TheOverLampsLightOnAClippingSignal)
{
    m_knobs = "audio.signal=sine\naudio.level=3\n";
    const QImage picture = screenShowing("overlamps");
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
    // The tap comes two seconds of frames in, well after the measuring
    // screen is up.
    scriptTaps({{168, 448}});
    const QImage picture = screenShowing("mainmenu");
    EXPECT_TRUE(matchesReference(picture, reference("mainmenu")));
}

// A preset of a moving-coil meter on the board's stereo analogue input: the
// L/R dial above, the M/S dial below, with their lamps and read-outs of the
// steady sine (-8 dBu, -32 dBFS at the converter: mark 2 of the British face)
// and the needles drawn over the dials each frame.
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
    m_knobs = "audio.signal=sine\naudio.level=-32\n";
    const QImage picture = screenShowing("movingcoilpreset");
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
    // The bars' rows run from 35 (+9 LU) to 288 (-18 LU), above the control
    // bars that stay up on this mainboard; 0 LU lies at 667 thousandths of
    // the length from the bottom. Columns of M, S and I.
    const int top = 35;
    const int bottom = 288;
    const double expected = bottom + 1 - (bottom + 1 - top) * 0.667;
    const struct
    {
        const char *bar;
        int x;
    } bars[] = {{"M", 60}, {"S", 150}, {"I", 225}};
    const auto edge = [&](const QImage &picture, int x) {
        return litEdge(picture, x, top, bottom, picture.pixel(60, top + 2));
    };
    auto child = start();
    ASSERT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();
    // The short-term window (3 s) fills, the integrated value settles: the
    // bars rise to their number and are there still a whole window later,
    // counted in the frames whose audio the board measures (173 at its
    // 57.74 Hz; a loaded machine shows them later, never fewer).
    waitForFirstPage();
    const int windowFrames = 180;
    QImage picture;
    const auto there = [&] {
        picture = screenshot();
        return picture.size() == QSize(272, 480)
            && std::all_of(std::begin(bars), std::end(bars),
                           [&](const auto &bar) { return std::abs(edge(picture, bar.x) - expected) <= 3.0; });
    };
    waitFor([&] {
        if (!there())
            return false;
        waitForFrames(windowFrames);
        return there();
    });
    child->write("q\n");
    EXPECT_EQ(child->waitForExit(endSeconds), 0) << child->output();
    ASSERT_EQ(picture.size(), QSize(272, 480));
    for (const auto &bar : bars)
        EXPECT_NEAR(edge(picture, bar.x), expected, 3.0) << bar.bar;
}

} // namespace
