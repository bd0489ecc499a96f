// The touch calibration on the meter as the device folder runs it: asked
// for on the System menu's Special page, three touches at its marks, and
// the touches after it read through the calibration they made.
#include "assembleddevicefixture.h"

#include "support/referenceimage.h"

#include <QPoint>

#include <filesystem>
#include <string>

namespace {

// A panel fitted askew and a little small, as a real one may be: the
// controller's x shrinks with the screen's y, three units for four pixels,
// and its y grows with the screen's x, seven units for eight pixels, and
// with the screen's y, one unit for sixteen pixels.
QPoint askewController(int x, int y)
{
    return QPoint(440 - 3 * y / 4, 7 * x / 8 + y / 16 + 8);
}

// The upright board's own calibration, which the device folder ships.
const char *const uprightCalibration = "0 65536 0 -65536 0 31391744 65536\n";

// The Special page's "Touch Screen Calibration" key.
const QPoint calibrationKey(136, 122);

class TouchCalibrationOnTheMeter : public AssembledDeviceFixture
{
protected:
    static std::string reference(const std::string &name)
    {
        return std::string(TEST_SOURCE_DIR) + "/tests/application/reference/" + name + ".png";
    }

    // The screen once it shows the reference picture `name` (or the last
    // one after a minute).
    QImage screenOnceItShows(const std::string &name)
    {
        return pictureOnceItShows([this] { return screenshot(); }, reference(name));
    }

    // A menu page, upright or lying, is light grey in the middle and over
    // the measuring screen's Menu key; the measuring screen is dark there.
    static bool menuShownOver(const QImage &shot, const QPoint &menuKey)
    {
        return !shot.isNull() && qGray(shot.pixel(shot.width() / 2, shot.height() / 2)) > 180
               && qGray(shot.pixel(menuKey)) > 180;
    }

    using AssembledDeviceFixture::touchController;
    void touchController(const QPoint &raw) { touchController(raw.x(), raw.y()); }

    // Menu, System, Special and the calibration key, whose press saves and
    // closes the menu: the finger stays on the key, at the raw point
    // returned, until the test lifts it.
    QPoint holdTheCalibrationKey()
    {
        tap(168, 448);
        EXPECT_TRUE(waitFor([this] { return menuShown(screenshot()); })) << m_meter->output();
        tapAndWaitForChange(136, 62);
        tapAndWaitForChange(236, 423);
        const QPoint keyRaw(479 - calibrationKey.y(), calibrationKey.x());
        touchPanel({"down", "contact"}, keyRaw.x(), keyRaw.y());
        return keyRaw;
    }

    // A touch for a mark at the controller's raw point, held until the
    // program says it took it: the calibration screen looks at the panel
    // once a frame, and a quick tap on a busy machine can fall between two.
    void touchMark(const QPoint &raw, const char *said)
    {
        touchPanel({"down", "contact"}, raw.x(), raw.y());
        EXPECT_TRUE(m_meter->waitForOutput(said, programStateSeconds)) << m_meter->output();
        touchPanel({"up"}, raw.x(), raw.y());
    }

    // A touch for each mark in turn (top left, top right, bottom right) at
    // the controller's raw points.
    void touchMarks(const QPoint (&raw)[3])
    {
        const char *const marks[] = {"top left", "top right", "bottom right"};
        for (int i = 0; i < 3; ++i) {
            const std::string said = std::string("calibration ") + marks[i] + ": " + std::to_string(raw[i].x()) + " "
                                     + std::to_string(raw[i].y());
            touchMark(raw[i], said.c_str());
        }
    }

    // Three touches close together in the middle of the screen, each at a
    // controller point given as tap() gives it; the calibration refuses
    // them.
    void touchTheMiddleForTheMarks()
    {
        touchMarks({{249, 126}, {249, 146}, {229, 146}});
        EXPECT_TRUE(m_meter->waitForOutput("calibration refused: touches too close together", programStateSeconds))
            << m_meter->output();
    }
};

// Touches each within 47 pixels of their marks, of the right size and in
// the right order, that would put the upright screen's bottom edge, the
// Menu key with it, beyond the panel's reach; and the lying screen's
// counterpart, the marks touched turned by 8 degrees.
const QPoint uprightOutOfReach[3] = {{389, 38}, {472, 257}, {0, 242}};
const QPoint lyingOutOfReach[3] = {{414, 270}, {34, 216}, {64, 0}};

// Menu, System, Special and the calibration key: the menu saves and closes
// and the calibration screen shows its first mark; the finger still on the
// key that closed the menu marks nothing. A touch at each mark moves on to
// the next one and the last one writes the portrait panel's calibration
// file. The measuring screen comes back whole, and the touches after it are
// read through the new calibration: the Menu key's old controller point now
// lies off the screen, its askew one opens the menu.
TEST_F(TouchCalibrationOnTheMeter, TheSystemMenusKeyCalibratesThePanelForTheTouchesAfterIt)
{
    startMeter();
    ASSERT_TRUE(waitForShownFrames(boardPath(""), 30));
    const QImage measuring = screenshot();
    // Nothing of the factory preset changed: the menu saves the settings
    // and closes, and the calibration screen shows its first mark. A finger
    // held on the screen from before marks nothing.
    // The key acts on the press: the finger is still down when the menu
    // has closed.
    const QPoint keyRaw = holdTheCalibrationKey();
    EXPECT_TRUE(matchesReference(screenOnceItShows("touchcalibration-topleft"), reference("touchcalibration-topleft")));
    EXPECT_TRUE(waitForShownFrames(boardPath(""), 30));
    EXPECT_EQ(m_meter->output().find("calibration top left"), std::string::npos) << m_meter->output();
    touchPanel({"up"}, keyRaw.x(), keyRaw.y());

    const struct
    {
        QPoint mark;
        const char *said;
        const char *next;
    } marks[] = {
        {{27, 48}, "calibration top left: 404 34", "touchcalibration-topright"},
        {{245, 48}, "calibration top right: 404 225", "touchcalibration-bottomright"},
        {{245, 432}, "calibration bottom right: 116 249", nullptr},
    };
    for (const auto &mark : marks) {
        touchMark(askewController(mark.mark.x(), mark.mark.y()), mark.said);
        if (mark.next) {
            EXPECT_TRUE(matchesReference(screenOnceItShows(mark.next), reference(mark.next)));
        }
    }
    const std::string file = boardPath("configfs/touchscreen/pointercal-9-90.txt");
    EXPECT_TRUE(waitFor([&] { return readFile(file) == "6233 74800 -3292012 -87381 0 38447787 65536\n"; }))
        << readFile(file);

    // The programme meter's scale, drawn once a screen, is back.
    const QRect scale(10, 30, 50, 225);
    EXPECT_TRUE(waitFor([&] { return screenshot().copy(scale) == measuring.copy(scale); }))
        << "the measuring screen came back without its scale";
    touchController(479 - 448, 168);
    EXPECT_TRUE(waitForShownFrames(boardPath(""), 30));
    EXPECT_FALSE(menuShown(screenshot())) << "the old calibration still read the touch";
    touchController(askewController(168, 448));
    EXPECT_TRUE(waitFor([this] { return menuShown(screenshot()); })) << m_meter->output();
}

// Three touches in the middle of the screen instead of on the marks: the
// calibration screen says it did not take them and shows the first mark
// again, and the calibration file stays as it was. Whoever cannot hit the
// marks switches the meter off and on: it starts on the measuring screen,
// and the Menu key opens where the calibration in use puts it.
TEST_F(TouchCalibrationOnTheMeter, TouchesThatMissTheMarksAreRefusedAndTheCalibrationInUseStays)
{
    startMeter();
    ASSERT_TRUE(waitForShownFrames(boardPath(""), 30));
    const QPoint keyRaw = holdTheCalibrationKey();
    EXPECT_TRUE(matchesReference(screenOnceItShows("touchcalibration-topleft"), reference("touchcalibration-topleft")));
    touchPanel({"up"}, keyRaw.x(), keyRaw.y());

    touchTheMiddleForTheMarks();
    EXPECT_TRUE(matchesReference(screenOnceItShows("touchcalibration-refused"), reference("touchcalibration-refused")));
    const std::string file = boardPath("configfs/touchscreen/pointercal-9-90.txt");
    EXPECT_EQ(readFile(file), uprightCalibration);

    endMeter();
    startMeter();
    ASSERT_TRUE(waitForShownFrames(boardPath(""), 30));
    tap(168, 448);
    EXPECT_TRUE(waitFor([this] { return menuShown(screenshot()); })) << m_meter->output();
    EXPECT_EQ(readFile(file), uprightCalibration);
}

// Without a calibration file there is no calibration to fall back on:
// touches that miss the marks are refused, upright and lying, in English
// and in German, and the marks are asked for again; no file is written.
TEST_F(TouchCalibrationOnTheMeter, WithoutAFileTouchesThatMissTheMarksAreAskedAgain)
{
    const struct
    {
        const char *settings;
        const char *picture;
        const QPoint (&outOfReach)[3];
        const char *outOfReachPicture;
    } screens[] = {
        {"", "touchcalibration-refused", uprightOutOfReach, "touchcalibration-outofreach"},
        {"\t<Language>de</Language>\n", "touchcalibration-refused-de", uprightOutOfReach,
         "touchcalibration-outofreach-de"},
        {"\t<rotation>0</rotation>\n", "touchcalibration-refused-lying", lyingOutOfReach,
         "touchcalibration-outofreach-lying"},
        {"\t<rotation>0</rotation>\n\t<Language>de</Language>\n", "touchcalibration-refused-lying-de",
         lyingOutOfReach, "touchcalibration-outofreach-lying-de"},
    };
    const std::string files[] = {boardPath("configfs/touchscreen/pointercal-9-90.txt"),
                                 boardPath("configfs/touchscreen/pointercal-9-0.txt")};
    for (const std::string &file : files)
        std::filesystem::remove(file);
    for (const auto &screen : screens) {
        writeFile(devicePath("configfs/global.xml"), std::string("<GlobalConfig>\n") + screen.settings
                                                          + "</GlobalConfig>\n");
        startMeter();
        touchTheMiddleForTheMarks();
        EXPECT_TRUE(matchesReference(screenOnceItShows(screen.picture), reference(screen.picture))) << screen.picture;
        touchMarks(screen.outOfReach);
        EXPECT_TRUE(m_meter->waitForOutput("calibration refused: touches leave part of the screen out of reach",
                                           programStateSeconds))
            << m_meter->output();
        EXPECT_TRUE(matchesReference(screenOnceItShows(screen.outOfReachPicture), reference(screen.outOfReachPicture)))
            << screen.outOfReachPicture;
        for (const std::string &file : files)
            EXPECT_FALSE(std::filesystem::exists(file)) << file;
        endMeter();
    }
}

// A fresh unit without a calibration file, upright and lying: touches each
// within 47 pixels of their marks that would leave part of the screen
// beyond the panel's reach are refused, and no file is written, so that the
// next start asks for the marks again. Touches a few pixels off their
// marks, one this way and the next that way, are taken: the file is
// written, and the Menu key opens the menu.
TEST_F(TouchCalibrationOnTheMeter, TouchesThatLeaveKeysOutOfReachAreRefusedAndCarefulOnesTaken)
{
    const struct
    {
        const char *settings;
        const char *file;
        const QPoint (&outOfReach)[3];
        // 6 pixels off: down, up and down again upright; left, right and
        // left again lying.
        QPoint careful[3];
        const char *written;
        // The Menu key, and the controller's point for it on the panel as
        // fitted.
        QPoint menuKey;
        QPoint menuKeyRaw;
    } boards[] = {
        {"", "configfs/touchscreen/pointercal-9-90.txt", uprightOutOfReach, {{425, 27}, {437, 245}, {41, 245}},
         "0 65536 0 -63550 3498 30060053 65536\n", {168, 448}, {31, 168}},
        {"\t<rotation>0</rotation>\n", "configfs/touchscreen/pointercal-9-0.txt", lyingOutOfReach,
         {{437, 244}, {41, 244}, {53, 26}}, "-63550 -3498 31770658 0 -65536 17760256 65536\n", {387, 240},
         {92, 31}},
    };
    for (const auto &board : boards) {
        SCOPED_TRACE(board.settings);
        const std::string file = boardPath(board.file);
        std::filesystem::remove(file);
        writeFile(devicePath("configfs/global.xml"), std::string("<GlobalConfig>\n") + board.settings
                                                          + "</GlobalConfig>\n");
        startMeter();
        touchMarks(board.outOfReach);
        EXPECT_TRUE(m_meter->waitForOutput("calibration refused: touches leave part of the screen out of reach",
                                           programStateSeconds))
            << m_meter->output();
        EXPECT_FALSE(std::filesystem::exists(file));
        touchMarks(board.careful);
        EXPECT_TRUE(waitFor([&] { return readFile(file) == board.written; })) << readFile(file);
        touchController(board.menuKeyRaw);
        EXPECT_TRUE(waitFor([&] { return menuShownOver(screenshot(), board.menuKey); })) << m_meter->output();
        endMeter();
    }
}

// Without a calibration file the meter starts with the calibration screen,
// upright and lying, in English and in German: its text in the middle and
// the first mark a tenth of the screen in from the top left corner.
TEST_F(TouchCalibrationOnTheMeter, StartsWithTheCalibrationScreenWithoutAFile)
{
    const struct
    {
        const char *settings;
        const char *picture;
    } screens[] = {
        {"", "touchcalibration-topleft"},
        {"\t<Language>de</Language>\n", "touchcalibration-topleft-de"},
        {"\t<rotation>0</rotation>\n", "touchcalibration-lying"},
        {"\t<rotation>0</rotation>\n\t<Language>de</Language>\n", "touchcalibration-lying-de"},
    };
    std::filesystem::remove(boardPath("configfs/touchscreen/pointercal-9-90.txt"));
    std::filesystem::remove(boardPath("configfs/touchscreen/pointercal-9-0.txt"));
    for (const auto &screen : screens) {
        writeFile(devicePath("configfs/global.xml"), std::string("<GlobalConfig>\n") + screen.settings
                                                          + "</GlobalConfig>\n");
        startMeter();
        EXPECT_TRUE(matchesReference(screenOnceItShows(screen.picture), reference(screen.picture))) << screen.picture;
        endMeter();
    }
}

} // namespace
