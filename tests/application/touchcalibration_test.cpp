#include "support/corefixture.h"
#include "support/filetext.h"
#include "support/keptvariable.h"
#include "support/tempboard.h"

#include "application/mycalibratedmousehandler.h"
#include "application/touchcalibration.h"
#include "application/touchcalibrationcheck.h"
#include "config/globalconfig.h"
#include "hardware/touchgestures.h"

#include <QSize>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

    // Start-up names the calibration file in the environment, for the
    // mouse handler; the next test finds the variable as this one did.
    KeptVariable m_calibrationFile{"POINTERCAL_FILE"};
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
// a finger held down or pressed again at the same point counts once. The
// panel is turned half way against the canvas, as the lying board's is.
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
        {false, 0, 0, 0},  {true, 44, 25, 1}, {true, 44, 25, 1}, {false, 44, 25, 2},
        {true, 44, 25, 2}, {false, 44, 25, 2}, {true, 4, 25, 3}, {true, 4, 25, 3},
        {false, 4, 25, 4}, {true, 4, 25, 4},   {true, 4, 2, 5},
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
    EXPECT_EQ(m_calibration.transform(QPoint(44, 25)), QPoint(4, 2));
    EXPECT_EQ(m_calibration.transform(QPoint(4, 25)), QPoint(44, 2));
    EXPECT_EQ(m_calibration.transform(QPoint(4, 2)), QPoint(44, 25));
}

// Three touches in the middle instead of on the marks, once with a
// calibration in use (asked for from the menu) and once at start-up without
// a file: nothing is calibrated or written, the screen says why over its
// instruction and asks for the first mark again, and the finger still on
// the last touch marks nothing. Touches on the marks then calibrate.
TEST_F(TouchCalibrationTest, TouchesThatMissTheMarksAreRefusedAndTheMarksAskedAgain)
{
    const std::string instruction = "Touchscreen calibration:\nPlease press precisely\nat the \"X\" marked position.";
    const std::string refusal = "Calibration not taken:\nthe touches lay\ntoo close together.\n\n" + instruction;
    std::string shown;
    m_screen.m_onText = [&](const std::string &text) { shown = text; };
    // The one in use turns the panel half way against the canvas.
    const std::string inUse = "-65536 0 3080192 0 -65536 1769472 65536\n";
    const struct
    {
        const char *start;
        bool fileInUse;
        QPoint oldReading;
    } starts[] = {{"asked for from the menu", true, QPoint(47, 27)},
                  {"at start-up without a file", false, QPoint(0, 0)}};
    for (const auto &start : starts) {
        SCOPED_TRACE(start.start);
        std::filesystem::remove(file());
        if (start.fileInUse)
            writeFile(file(), inUse);
        m_calibration.initTouchscreenCalibration();
        m_calibration.start();
        const struct
        {
            bool pressed;
            int x, y;
        } missed[] = {{true, 22, 12}, {false, 22, 12}, {true, 24, 12}, {false, 24, 12}, {true, 24, 14}};
        for (const auto &f : missed)
            touch(f.pressed, f.x, f.y);
        EXPECT_TRUE(m_calibration.calibrationRunning());
        EXPECT_EQ(m_calibration.step(), 0);
        EXPECT_EQ(shown, refusal);
        EXPECT_EQ(m_calibration.transform(QPoint(0, 0)), start.oldReading);
        EXPECT_EQ(std::filesystem::exists(file()), start.fileInUse);
        if (start.fileInUse) {
            EXPECT_EQ(readFile(file()), inUse);
        }
        touch(true, 25, 15);
        EXPECT_EQ(m_calibration.step(), 0) << "the finger held from the refused round marked the first mark";

        const struct
        {
            bool pressed;
            int x, y;
        } onTheMarks[] = {{false, 25, 15}, {true, 5, 3}, {false, 5, 3}, {true, 45, 3}, {false, 45, 3}, {true, 45, 26}};
        for (const auto &f : onTheMarks)
            touch(f.pressed, f.x, f.y);
        EXPECT_EQ(m_calibration.step(), 5);
        EXPECT_EQ(shown, instruction);
        EXPECT_EQ(m_calibration.transform(QPoint(45, 26)), QPoint(44, 25));
        EXPECT_NE(readFile(file()), inUse);
        touch(false, 45, 26);
        EXPECT_FALSE(m_calibration.calibrationRunning());
    }
}

const QSize lying(480, 272);
const QSize upright(272, 480);
// The frame buffer whose points the panel reports, lying and upright.
const QSize framebuffer(480, 272);

// The marks of a canvas with the three touches for them.
PointerCalibrationData calibrationData(const QSize &canvas, const QPoint &topLeft, const QPoint &topRight,
                                       const QPoint &bottomRight)
{
    const int w = canvas.width();
    const int h = canvas.height();
    PointerCalibrationData data;
    data.screenPoints[PointerCalibrationData::TopLeft] = QPoint(w / 10, h / 10);
    data.screenPoints[PointerCalibrationData::TopRight] = QPoint(w - w / 10, h / 10);
    data.screenPoints[PointerCalibrationData::BottomRight] = QPoint(w - w / 10, h - h / 10);
    data.devPoints[PointerCalibrationData::TopLeft] = topLeft;
    data.devPoints[PointerCalibrationData::TopRight] = topRight;
    data.devPoints[PointerCalibrationData::BottomRight] = bottomRight;
    return data;
}

// The three touches against the marks of the lying (480 x 272) and the
// upright (272 x 480) canvas on a panel that reports frame-buffer pixels: a
// panel turned, askew, compressed or touched a few pixels off is taken;
// touches that cannot have been on the three marks, or that would leave a
// strip of the screen beyond the panel's reach, are refused with their
// reason.
TEST(TouchCalibrationCheck, TakesTouchesOnTheMarksAndRefusesThoseThatMissThem)
{
    const struct
    {
        const char *touches;
        QSize canvas;
        QPoint topLeft, topRight, bottomRight;
        TouchCalibrationCheck::Verdict verdict;
    } cases[] = {
        {"on the marks", lying, {48, 27}, {432, 27}, {432, 245}, TouchCalibrationCheck::Taken},
        {"turned half way (the lying board)", lying, {431, 244}, {47, 244}, {47, 26}, TouchCalibrationCheck::Taken},
        {"turned a quarter (the upright board)", upright, {431, 27}, {431, 245}, {47, 245},
         TouchCalibrationCheck::Taken},
        {"askew, compressed and a few pixels off", lying, {97, 48}, {363, 52}, {388, 216},
         TouchCalibrationCheck::Taken},
        // Touches some 40 pixels out from every mark put the panel's edges
        // as far inside the screen's.
        {"stretched by a fifth", lying, {10, 6}, {470, 6}, {470, 266}, TouchCalibrationCheck::OutOfReach},
        {"in the middle, lying", lying, {249, 141}, {229, 141}, {229, 121}, TouchCalibrationCheck::TooClose},
        {"in the middle, upright", upright, {249, 126}, {249, 146}, {229, 146}, TouchCalibrationCheck::TooClose},
        {"two marks in one spot", lying, {48, 27}, {60, 30}, {432, 245}, TouchCalibrationCheck::TooClose},
        {"at a quarter of the scale", lying, {112, 106}, {208, 106}, {208, 161}, TouchCalibrationCheck::TooClose},
        {"at eight times the scale", lying, {384, 216}, {3456, 216}, {3456, 1960}, TouchCalibrationCheck::OffScale},
        {"on one line", lying, {48, 27}, {240, 136}, {432, 245}, TouchCalibrationCheck::OffScale},
        {"upright, where the lying marks are", upright, {40, 30}, {430, 32}, {428, 240},
         TouchCalibrationCheck::OffScale},
        {"top left, bottom right, top right", lying, {48, 27}, {432, 245}, {432, 27},
         TouchCalibrationCheck::WrongOrder},
        {"upright: top left, bottom right, top right", upright, {27, 48}, {245, 432}, {245, 48},
         TouchCalibrationCheck::WrongOrder},
        {"upright: begun at the top right", upright, {245, 48}, {245, 432}, {27, 48},
         TouchCalibrationCheck::WrongOrder},
        {"mirrored", lying, {431, 27}, {47, 27}, {47, 245}, TouchCalibrationCheck::WrongOrder},
        // One side two and a half, or three and a half, times as long as
        // the marks' and the others in proportion: the area is within
        // bounds, the side is not.
        {"one way two and a half times the scale", lying, {48, 27}, {1008, 27}, {1008, 245},
         TouchCalibrationCheck::OffScale},
        {"upright, one way three and a half times the scale", upright, {27, 48}, {245, 48}, {245, 1392},
         TouchCalibrationCheck::OffScale},
        // Each within 47 pixels of its mark, of the right size and order,
        // but the panel's corners land at (1, 356), (-14, -38), (274, 441)
        // and (259, 47): no point of it reaches the Menu key.
        {"upright, askew far past the Menu key", upright, {389, 38}, {472, 257}, {0, 242},
         TouchCalibrationCheck::OutOfReach},
        {"lying, turned by 8 degrees", lying, {414, 270}, {34, 216}, {64, 0},
         TouchCalibrationCheck::OutOfReach},
        {"upright, each 25 pixels out from its mark", upright, {456, 2}, {456, 270}, {22, 270},
         TouchCalibrationCheck::OutOfReach},
        {"lying, each 30 pixels to the left of its mark", lying, {461, 244}, {77, 244}, {77, 26},
         TouchCalibrationCheck::OutOfReach},
    };
    for (const auto &c : cases) {
        const PointerCalibrationData data = calibrationData(c.canvas, c.topLeft, c.topRight, c.bottomRight);
        EXPECT_EQ(TouchCalibrationCheck::check(data, c.canvas, framebuffer), c.verdict) << c.touches;
    }
}

// Touches each up to 6 pixels off their marks, either way across and
// either way down, in every combination, on the boards as fitted: the
// calibration they make leaves no key beyond reach and is taken.
TEST(TouchCalibrationCheck, TakesTouchesAFewPixelsOffTheirMarksEveryWay)
{
    const struct
    {
        const char *board;
        QSize canvas;
        QPoint (*controller)(const QPoint &screen);
    } boards[] = {
        {"upright", upright, [](const QPoint &p) { return QPoint(479 - p.y(), p.x()); }},
        {"lying", lying, [](const QPoint &p) { return QPoint(479 - p.x(), 271 - p.y()); }},
    };
    const int offsets[] = {-6, 0, 6};
    std::vector<QPoint> misses;
    for (int dx : offsets) {
        for (int dy : offsets)
            misses.push_back(QPoint(dx, dy));
    }
    for (const auto &board : boards) {
        const int w = board.canvas.width();
        const int h = board.canvas.height();
        const QPoint marks[3] = {{w / 10, h / 10}, {w - w / 10, h / 10}, {w - w / 10, h - h / 10}};
        std::vector<std::string> refused;
        for (const QPoint &first : misses) {
            for (const QPoint &second : misses) {
                for (const QPoint &third : misses) {
                    const PointerCalibrationData data =
                        calibrationData(board.canvas, board.controller(marks[0] + first),
                                        board.controller(marks[1] + second), board.controller(marks[2] + third));
                    const TouchCalibrationCheck::Verdict verdict =
                        TouchCalibrationCheck::check(data, board.canvas, framebuffer);
                    if (verdict != TouchCalibrationCheck::Taken)
                        refused.push_back(QStringLiteral("(%1, %2) (%3, %4) (%5, %6): %7")
                                              .arg(first.x()).arg(first.y()).arg(second.x()).arg(second.y())
                                              .arg(third.x()).arg(third.y()).arg(verdict).toStdString());
                }
            }
        }
        EXPECT_TRUE(refused.empty()) << board.board << ": " << refused.size() << " refused, the first "
                                     << (refused.empty() ? std::string() : refused.front());
    }
}

// A raw unit is a frame-buffer pixel, turned with the canvas; the larger
// canvas of a simulated 7-inch screen makes it more pixels.
TEST(TouchCalibrationCheck, NominalScaleIsTheCanvasOverTheFrameBuffer)
{
    EXPECT_DOUBLE_EQ(TouchCalibrationCheck::nominalScale(480, 272, 480, 272), 1.0);
    EXPECT_DOUBLE_EQ(TouchCalibrationCheck::nominalScale(272, 480, 480, 272), 1.0);
    EXPECT_NEAR(TouchCalibrationCheck::nominalScale(800, 480, 480, 272), 1.715, 0.001);
}

} // namespace
