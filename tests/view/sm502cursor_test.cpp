/*
 * Checks that SM502Cursor turns a 16 x 16 image into a 64 x 64 two-bit pattern following the
 * screen rotation, and that moving keeps the cursor on a 480 x 272 screen.
 */
#include "view/linuxfbdev.h"
#include "view/sm502cursor.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

int patternPixel(const SM502Cursor::Pattern &pattern, int row, int column)
{
    // Four 2-bit pixels fit in a byte, 16 bytes make a row, and the lowest bits come first. Column
    // 5 of row 0 is bits 2-3 of byte 1.
    return (pattern[size_t(row * 16 + column / 4)] >> (2 * (column % 4))) & 3;
}

// A 16 x 16 picture: black at (1, 2), white at (5, 0), grey elsewhere;
// where each lands by rotation, and the rest of the 64 x 64 pattern is 0.
TEST(SM502Cursor, PatternFollowsTheRotation)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(0xff808080);
    image.setPixel(1, 2, 0xff000000);
    image.setPixel(5, 0, 0xffffffff);
    const struct
    {
        int rotation;
        int blackRow, blackColumn, whiteRow, whiteColumn;
    } cases[] = {{0, 2, 1, 0, 5}, {1, 1, 61, 5, 63}, {2, 61, 62, 63, 58}, {3, 1, 2, 5, 0}};
    for (const auto &c : cases) {
        const SM502Cursor::Pattern pattern = SM502Cursor::makePattern(image, c.rotation);
        EXPECT_EQ(patternPixel(pattern, c.blackRow, c.blackColumn), 1) << c.rotation;
        EXPECT_EQ(patternPixel(pattern, c.whiteRow, c.whiteColumn), 2) << c.rotation;
        int set = 0;
        for (int row = 0; row < 64; ++row)
            for (int column = 0; column < 64; ++column)
                set += patternPixel(pattern, row, column) != 0;
        EXPECT_EQ(set, 2) << c.rotation;
    }
}

TEST(SM502Cursor, MoveStaysOnTheScreenAndHotSpotIsKept)
{
    const int savedWidth = screenWidth, savedHeight = screenHeight;
    screenWidth = 480;
    screenHeight = 272;
    SM502Cursor cursor;
    cursor.move(1000, 1000);
    // A move to 1000 is held at 480 - 15 and 272 - 15.
    EXPECT_EQ(cursor.x(), 465);
    EXPECT_EQ(cursor.y(), 257);
    cursor.move(10, 20);
    EXPECT_EQ(cursor.x(), 10);
    EXPECT_EQ(cursor.y(), 20);
    cursor.set(QImage(8, 8, QImage::Format_ARGB32), 3, 4);
    EXPECT_EQ(cursor.hotX(), 3);
    EXPECT_EQ(cursor.hotY(), 4);
    const char bytes[] = {0x12, 0x34, 0x0F};
    // 0x12 ^ 0x34 ^ 0x0F = 0x29.
    EXPECT_EQ(xorBytes(bytes, 3), 0x12 ^ 0x34 ^ 0x0F);
    screenWidth = savedWidth;
    screenHeight = savedHeight;
}

} // namespace
