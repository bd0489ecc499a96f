/*
 * Checks that the calibrated mouse handler turns three raw panel points and their screen marks
 * into a transform, and that it writes the transform to the file named by POINTERCAL_FILE. A
 * second handler reading that file must then apply the same transform. The fixture reads and
 * writes that absolute path through the temporary board's folder. Refused or broken input leaves
 * the identity in place.
 */
#include "support/filetext.h"
#include "support/tempboard.h"

#include "platform/qws/calibratedmousehandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

// Gives resume and suspend empty bodies so that only calibration and transform are exercised.
class Handler : public CalibratedMouseHandler
{
public:
    void resume() override {}
    void suspend() override {}
};

class CalibratedMouseHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override { setenv("POINTERCAL_FILE", "/configfs/touchscreen/pointercal-9-0.txt", 1); }
    void TearDown() override { unsetenv("POINTERCAL_FILE"); }

    std::string file() const { return m_board.path("configfs/touchscreen/pointercal-9-0.txt"); }

    TempBoard m_board;
};

PointerCalibrationData pairs(QPoint tl, QPoint tr, QPoint br)
{
    PointerCalibrationData data;
    data.devPoints[PointerCalibrationData::TopLeft] = tl;
    data.devPoints[PointerCalibrationData::TopRight] = tr;
    data.devPoints[PointerCalibrationData::BottomRight] = br;
    data.screenPoints[PointerCalibrationData::TopLeft] = QPoint(48, 27);
    data.screenPoints[PointerCalibrationData::TopRight] = QPoint(432, 27);
    data.screenPoints[PointerCalibrationData::BottomRight] = QPoint(432, 245);
    return data;
}

// Three raw points of a panel mounted upside down and stretched: after the
// calibration each becomes its mark, points between them land between the
// marks, and a fresh handler reading the file transforms alike.
TEST_F(CalibratedMouseHandlerTest, CalibratesThroughThreePointsAndKeepsItInTheFile)
{
    Handler handler;
    EXPECT_EQ(handler.transform(QPoint(7, 9)), QPoint(7, 9)); // identity before
    const PointerCalibrationData data = pairs(QPoint(3900, 3700), QPoint(200, 3710), QPoint(210, 400));
    ASSERT_TRUE(handler.calibrate(&data));
    EXPECT_EQ(handler.transform(QPoint(3900, 3700)), QPoint(48, 27));
    EXPECT_EQ(handler.transform(QPoint(200, 3710)), QPoint(432, 27));
    EXPECT_EQ(handler.transform(QPoint(210, 400)), QPoint(432, 245));
    // (2055, 2050) is the midpoint of the raw top-left and bottom-right points. The midpoint of
    // their marks (48, 27) and (432, 245) is (240, 136), and the tolerance allows for rounding.
    const QPoint middle = handler.transform(QPoint(2055, 2050));
    EXPECT_NEAR(middle.x(), 240, 2);
    EXPECT_NEAR(middle.y(), 136, 2);

    // Seven integers on one line, as tslib's linear module reads them.
    std::istringstream in(readFile(file()));
    long long v[7];
    for (long long &value : v)
        ASSERT_TRUE(in >> value);
    EXPECT_EQ(v[6], 65536);
    Handler reader;
    ASSERT_TRUE(reader.readCalibration());
    EXPECT_EQ(reader.transform(QPoint(200, 3710)), QPoint(432, 27));
}

TEST_F(CalibratedMouseHandlerTest, BadCalibrationsAreRefused)
{
    Handler handler;
    // Three points on one line admit no affine solution, so calibration is refused and, as the
    // file check below shows, nothing is written.
    const PointerCalibrationData inLine = pairs(QPoint(0, 0), QPoint(10, 10), QPoint(20, 20));
    EXPECT_FALSE(handler.calibrate(&inLine));
    EXPECT_FALSE(handler.calibrate(nullptr));
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_FALSE(handler.readCalibration()); // missing
    // These are an empty file, six values, seven values with a zero last value, and letters. Each
    // is refused and the transform stays the identity.
    const char *const broken[] = {"", "1 0 0 0 1 0\n", "1 0 0 0 1 0 0\n", "a b c d e f g\n"};
    for (const char *text : broken) {
        writeFile(file(), text);
        EXPECT_FALSE(handler.readCalibration()) << text;
        EXPECT_EQ(handler.transform(QPoint(5, 6)), QPoint(5, 6)) << text;
    }
    // With x and y zero only the third and sixth values count against the seventh: 31391744 /
    // 65536 = 479 and 17760256 / 65536 = 271.
    writeFile(file(), "-65536 0 31391744 0 -65536 17760256 65536 480 272\n");
    ASSERT_TRUE(handler.readCalibration());
    EXPECT_EQ(handler.transform(QPoint(0, 0)), QPoint(479, 271));
}

} // namespace
