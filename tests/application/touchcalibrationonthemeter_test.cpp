// The touch calibration on the meter as the device folder runs it: asked
// for on the System menu's Special page, three touches at its marks, and
// the touches after it read through the calibration they made.
#include "assembleddevicefixture.h"

#include "support/referenceimage.h"

#include <QPoint>

namespace {

// A panel fitted askew: the controller's x grows with the screen's y, two
// units a pixel, and its y with the screen's x, four units a pixel. Its
// calibration maps the controller's (x, y) to the screen's (y / 4 - 15,
// x / 2 - 50).
QPoint askewController(int x, int y)
{
    return QPoint(2 * y + 100, 4 * x + 60);
}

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

    using AssembledDeviceFixture::touchController;
    void touchController(const QPoint &raw) { touchController(raw.x(), raw.y()); }
};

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
    tap(168, 448);
    ASSERT_TRUE(waitFor([this] { return menuShown(screenshot()); })) << m_meter->output();
    tapAndWaitForChange(136, 62);
    tapAndWaitForChange(236, 423);
    // Nothing of the factory preset changed: the menu saves the settings
    // and closes, and the calibration screen shows its first mark. A finger
    // held on the screen from before marks nothing.
    // The key acts on the press: the finger is still down when the menu
    // has closed.
    const QPoint keyRaw(479 - calibrationKey.y(), calibrationKey.x());
    touchPanel({"down", "contact"}, keyRaw.x(), keyRaw.y());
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
        {{27, 48}, "calibration top left: 196 168", "touchcalibration-topright"},
        {{245, 48}, "calibration top right: 196 1040", "touchcalibration-bottomright"},
        {{245, 432}, "calibration bottom right: 964 1040", nullptr},
    };
    for (const auto &mark : marks) {
        touchController(askewController(mark.mark.x(), mark.mark.y()));
        EXPECT_TRUE(m_meter->waitForOutput(mark.said, programStateSeconds)) << m_meter->output();
        if (mark.next) {
            EXPECT_TRUE(matchesReference(screenOnceItShows(mark.next), reference(mark.next)));
        }
    }
    const std::string file = boardPath("configfs/touchscreen/pointercal-9-90.txt");
    EXPECT_TRUE(waitFor([&] { return readFile(file) == "0 16384 -983040 32768 0 -3276800 65536\n"; }))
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
