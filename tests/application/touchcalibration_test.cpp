#include "support/corefixture.h"
#include "support/filetext.h"
#include "support/tempboard.h"

#include "application/mycalibratedmousehandler.h"
#include "application/touchcalibration.h"
#include "config/globalconfig.h"
#include "hardware/touchgestures.h"

#include <filesystem>
#include <cstdlib>

namespace {

TEST(TouchCalibrationFile, NamedByResolutionRotationAndPanel)
{
    struct Case
    {
        ScreenResolution resolution;
        bool rotated;
        bool seiko;
        const char *name;
    };
    const Case cases[] = {
        {ScreenResolution9, true, false, "9-90"},      {ScreenResolution9, false, true, "9-0"},
        {ScreenResolution7, true, false, "7-90"},      {ScreenResolution7, false, false, "7-0"},
        {ScreenResolution7, true, true, "7-90-seiko"}, {ScreenResolution7, false, true, "7-0-seiko"},
    };
    for (const Case &c : cases) {
        globalConfig.ScreenResolution.setValue(c.resolution);
        globalConfig.rotation.setValue(c.rotated);
        globalConfig.AppSeikoDisplay.setValue(c.seiko);
        EXPECT_EQ(TouchCalibration::getCalibrationFilename(),
                  QString("/configfs/touchscreen/pointercal-") + c.name + ".txt");
    }
    globalConfig.ScreenResolution.setValue(ScreenResolution9);
    globalConfig.rotation.setValue(true);
    globalConfig.AppSeikoDisplay.setValue(false);
}

// The calibration screen on a 480 x 272 canvas, stepped frame by frame with
// the touch state the gesture code would leave.
class TouchCalibrationTest : public CoreFixture
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        m_board = std::make_unique<TempBoard>();
        m_screen.m_onFillRect = [this](int, int, int w, int h, int) { m_fills.push_back({w, h}); };
        // The 9-inch landscape panel: "pointercal-9-0.txt".
        globalConfig.ScreenResolution.setValue(ScreenResolution9);
        globalConfig.rotation.setValue(false);
        globalConfig.AppSeikoDisplay.setValue(false);
        TouchCalibration::exportCalibrationFilename();
        resetTouchGestures();
    }
    void TearDown() override
    {
        m_calibration.deleteCalibrationHandler();
        globalConfig.rotation.setValue(true);
        resetTouchGestures();
        m_board.reset();
        CoreFixture::TearDown();
    }

    void touch(bool pressed, int x, int y)
    {
        lastTouchX = x;
        lastTouchY = y;
        touchPressed = pressed;
        m_calibration.paintCalibration();
    }

    std::string file() const { return m_board->path("configfs/touchscreen/pointercal-9-0.txt"); }

    std::unique_ptr<TempBoard> m_board;
    TouchCalibration m_calibration;
    std::vector<std::pair<int, int>> m_fills;
};

TEST_F(TouchCalibrationTest, AFileInPlaceIsReadAndNoScreenRuns)
{
    writeFile(file(), "-65536 0 31391744 0 -65536 17760256 65536\n");
    m_calibration.initTouchscreenCalibration();
    EXPECT_STREQ(std::getenv("POINTERCAL_FILE"), "/configfs/touchscreen/pointercal-9-0.txt");
    EXPECT_FALSE(m_calibration.calibrationRunning());
    EXPECT_EQ(m_calibration.transform(QPoint(479, 271)), QPoint(0, 0));
}

// Each mark waits for a press at a new raw point and then for the release;
// a finger held down or pressed again at the same point counts once.
TEST_F(TouchCalibrationTest, ThreeMarksCalibrateAndEndTheScreen)
{
    m_calibration.initTouchscreenCalibration();
    ASSERT_TRUE(m_calibration.calibrationRunning());
    const struct
    {
        bool pressed;
        int x, y;
        int step;
    } frames[] = {
        {false, 0, 0, 0},    {true, 440, 250, 1}, {true, 440, 250, 1}, {false, 440, 250, 2},
        {true, 440, 250, 2}, {false, 440, 250, 2}, {true, 40, 245, 3}, {true, 40, 245, 3},
        {false, 40, 245, 4}, {true, 40, 245, 4},   {true, 38, 20, 5},
    };
    for (const auto &f : frames) {
        touch(f.pressed, f.x, f.y);
        EXPECT_EQ(m_calibration.step(), f.step) << f.x << " " << f.y;
    }
    ASSERT_TRUE(std::filesystem::exists(file()));
    EXPECT_TRUE(m_calibration.calibrationRunning());
    touch(false, 0, 0);
    EXPECT_FALSE(m_calibration.calibrationRunning());
    EXPECT_EQ(m_calibration.step(), 0);
    // Every frame of the screen is cleared to black over the whole canvas.
    for (const auto &fill : m_fills)
        EXPECT_EQ(fill, std::make_pair(int(width), int(height)));
    // The marks of a 48 x 27 canvas: (4, 2), (44, 2) and (44, 25).
    EXPECT_EQ(m_calibration.transform(QPoint(440, 250)), QPoint(4, 2));
    EXPECT_EQ(m_calibration.transform(QPoint(40, 245)), QPoint(44, 2));
    EXPECT_EQ(m_calibration.transform(QPoint(38, 20)), QPoint(44, 25));
}

} // namespace
