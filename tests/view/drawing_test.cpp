/*
 * Each test builds a PageFixture of a device size and rotation, draws through the routines under
 * test, and reads pixels back by device coordinates with at() or logical ones with atLogical(), or
 * counts a colour inside and outside a rectangle with countIn. Out-of-range calls are expected to
 * print one exact line to captured stdout and to draw nothing. The clipping tests sweep all four
 * rotations and coordinates up to the int limits and expect guardsIntact to hold afterwards.
 * Colours are 16-bit RGB565 values.
 */
#include "pagefixture.h"
#include "utility/warnonce.h"

#include <QPoint>

#include <climits>

#include <string>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

const uint16_t red = 0xF800;
const uint16_t blue = 0x001F;

struct RectCase
{
    int rotation;
    int x, y, w, h;       // logical
    int dx, dy, dw, dh;   // expected device rectangle on 480 x 272
};

} // namespace

TEST(Drawing, FillRectMapsEveryRotationExactly)
{
    // Rotation 1 puts a logical rectangle at (480 − y − h, x) with width and height swapped: 10,
    // 20, 30, 5 gives 455, 10, 5, 30. Rotation 2 mirrors both axes, (480 − x − w, 272 − y − h), so
    // 0, 0, 10, 5 lands at 470, 267; rotation 3 puts 10, 20, 30, 5 at 20, 10, 5, 30. A 272 × 480
    // logical rectangle under rotation 1 fills the whole 480 × 272 device.
    const RectCase cases[] = {
        {0, 10, 20, 30, 5, 10, 20, 30, 5},
        {1, 10, 20, 30, 5, 480 - 20 - 5, 10, 5, 30},
        {2, 0, 0, 10, 5, 470, 267, 10, 5},
        {2, 10, 20, 30, 5, 480 - 10 - 30, 272 - 20 - 5, 30, 5},
        {3, 10, 20, 30, 5, 20, 10, 5, 30},
        {2, 0, 0, 480, 272, 0, 0, 480, 272},
        {1, 0, 0, 272, 480, 0, 0, 480, 272},
    };
    for (const RectCase &c : cases) {
        PageFixture page(480, 272, c.rotation);
        fillRect(c.x, c.y, c.w, c.h, red);
        int inside;
        int outside;
        page.countIn(c.dx, c.dy, c.dw, c.dh, red, &inside, &outside);
        EXPECT_EQ(inside, c.dw * c.dh) << "rotation " << c.rotation << " x " << c.x;
        EXPECT_EQ(outside, 0) << "rotation " << c.rotation << " x " << c.x;
        EXPECT_TRUE(page.guardsIntact());
    }
}

TEST(Drawing, FillRectOutOfRangeReportsDeviceValuesAndDrawsNothing)
{
    // Messages give device values: under rotation 2, 0, 0, 481, 10 turns into 480 − 481 = -1 and
    // 272 − 10 = 262. A zero-sized rectangle starting at x 480 or y 272 is still refused.
    struct Case
    {
        int rotation;
        int x, y, w, h;
        const char *message;
    } cases[] = {
        {0, 0, 0, 481, 10, "rect out of range: 0 0 481 10\n"},
        {2, 0, 0, 481, 10, "rect out of range: -1 262 481 10\n"},
        {0, 480, 0, 0, 0, "rect out of range: 480 0 0 0\n"},
        {0, 0, 272, 1, 0, "rect out of range: 0 272 1 0\n"},
        {0, -1, 0, 2, 2, "rect out of range: -1 0 2 2\n"},
        {1, 0, 0, 10, 481, "rect out of range: -1 0 481 10\n"},
    };
    // Cleared first so earlier warnings do not silence these; the messages all differ, so each
    // case prints its line once despite two calls.
    forgetSaidWarnings();
    for (const Case &c : cases) {
        PageFixture page(480, 272, c.rotation);
        CaptureStdout();
        // Every frame repeats it: said once.
        fillRect(c.x, c.y, c.w, c.h, red);
        fillRect(c.x, c.y, c.w, c.h, red);
        EXPECT_EQ(GetCapturedStdout(), c.message);
        int inside;
        int outside;
        page.countIn(0, 0, 0, 0, red, &inside, &outside);
        EXPECT_EQ(outside, 0);
    }
}

TEST(Drawing, FillRectHonoursTheClipInDeviceCoordinates)
{
    PageFixture page(480, 272, 0);
    // The clip runs from corner 5, 6 to 15, 9 with the far corner excluded, so the 100 × 100 fill
    // leaves a 10 × 3 block of 30 pixels.
    setClipRect(5, 6, 15, 9);
    fillRect(0, 0, 100, 100, red);
    int inside;
    int outside;
    page.countIn(5, 6, 10, 3, red, &inside, &outside);
    EXPECT_EQ(inside, 30);
    EXPECT_EQ(outside, 0);
}

TEST(Drawing, SetPixelOffTheFrameBufferIsReportedAndSkipped)
{
    PageFixture page(480, 272, 2);
    CaptureStdout();
    // Rotation 2 maps a point to (479 − x, 271 − y): (-1, 0) is reported as 480, 271, (0, 272) as
    // 479, -1, and (3, 4) is drawn at 476, 267.
    setPixel(-1, 0, red);
    setPixel(0, 272, red);
    setPixel(3, 4, red);
    EXPECT_EQ(GetCapturedStdout(), "pixel out of range: 480 271\npixel out of range: 479 -1\n");
    EXPECT_EQ(page.at(476, 267), red);
    EXPECT_TRUE(page.guardsIntact());
}

TEST(Drawing, LineIsBresenhamWithBothEnds)
{
    PageFixture page(480, 272, 0);
    // From (0, 0) to (2, 1) one pixel per column is set, stepping down at column 1, and both end
    // points are drawn.
    drawLine(0, 0, 2, 1, red);
    int inside;
    int outside;
    page.countIn(0, 0, 3, 2, red, &inside, &outside);
    EXPECT_EQ(inside, 3);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(page.at(0, 0), red);
    EXPECT_EQ(page.at(1, 1), red);
    EXPECT_EQ(page.at(2, 1), red);
}

TEST(Drawing, LineClampedToTheFarEdgeReportsTheOutsidePoint)
{
    PageFixture page(480, 272, 0);
    CaptureStdout();
    // Pixels up to column 479 are drawn, and one line reports the first device column past the
    // edge, 480.
    drawLine(470, 10, 900, 10, red);
    EXPECT_EQ(GetCapturedStdout(), "pixel out of range: 480 10\n");
    EXPECT_EQ(page.at(479, 10), red);
    EXPECT_TRUE(page.guardsIntact());
}

TEST(Drawing, PatternLinesScreenIncludesEndsBufferExcludesLarger)
{
    // 0x55555555 sets the even bits, so counted from the left end pixels 0, 2, 4 and so on are
    // drawn.
    const uint32_t evenBits = 0x55555555u;
    {
        PageFixture page(480, 272, 0);
        drawPatternHLine(3, 7, 0, red, evenBits);
        EXPECT_EQ(page.at(0, 7), red);
        EXPECT_EQ(page.at(1, 7), 0);
        EXPECT_EQ(page.at(2, 7), red);
        EXPECT_EQ(page.at(3, 7), 0);
    }
    {
        PageFixture page(480, 272, 0);
        // The buffer version excludes the end: bit 4 is set but x 4 is the end, so it stays 0; the
        // span from 9 to 9 draws nothing.
        drawPatternHLineToBuffer(page.page(), page.dims(), 0, 7, 4, red, evenBits);
        EXPECT_EQ(page.at(0, 7), red);
        EXPECT_EQ(page.at(2, 7), red);
        EXPECT_EQ(page.at(4, 7), 0);
        drawPatternHLineToBuffer(page.page(), page.dims(), 9, 8, 9, red, evenBits);
        EXPECT_EQ(page.at(9, 8), 0);
    }
    {
        PageFixture page(480, 272, 1);
        // Under rotation 1 the logical vertical line at x 5 covers y 2 to 5 and not 6.
        drawVLineToBuffer(page.page(), page.dims(), 5, 2, 6, red);
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(page.atLogical(5, y), (y >= 2 && y < 6) ? red : 0) << y;
    }
}

// The keyed row runs in vectors of eight pixels and a scalar tail: every
// width up to a few vectors, with keys at every position mod 8, against the
// pixel-by-pixel rule.
TEST(Drawing, KeyedRowsOfEveryWidthKeepTheTargetUnderTheKey)
{
    const uint16_t key = 0x1234;
    for (int width = 1; width <= 40; ++width) {
        PageFixture page(64, 4, 0, blue);
        std::vector<uint16_t> src(size_t(width) * 2);
        for (size_t i = 0; i < src.size(); ++i)
            src[i] = (i * 5) % 7 == 0 ? key : uint16_t(0x0100 + i);
        copyOffscreenKeyed(page.page(), 64, 3, 1, width, 2, src.data(), width, 0, 0, key);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint16_t s = src[size_t(y) * width + x];
                EXPECT_EQ(page.at(3 + x, 1 + y), s == key ? blue : s) << width << " " << x << "," << y;
            }
            // Columns 2 and 3 + width stay blue, so neither the vector part nor the tail writes
            // past either end of the row.
            EXPECT_EQ(page.at(2, 1 + y), blue);
            EXPECT_EQ(page.at(3 + width, 1 + y), blue) << width;
        }
    }
}

TEST(Drawing, KeyedCopySkipsKeyPixelsAndRespectsTheClip)
{
    PageFixture page(64, 32, 0, blue);
    std::vector<uint16_t> src(16 * 4, red);
    src[0] = 0x1234; // key
    src[5] = 0x1234;
    // The key pixels src[0] and src[5] leave (10, 10) and (15, 10) blue; the rest of the 16 × 4
    // block, up to (25, 13), turns red.
    copyOffscreenKeyed(page.page(), 64, 10, 10, 16, 4, src.data(), 16, 0, 0, 0x1234);
    EXPECT_EQ(page.at(10, 10), blue);
    EXPECT_EQ(page.at(15, 10), blue);
    EXPECT_EQ(page.at(11, 10), red);
    EXPECT_EQ(page.at(25, 13), red);

    PageFixture clipped(64, 32, 0, blue);
    setClipRect(12, 11, 20, 12);
    copyOffscreenKeyed(clipped.page(), 64, 10, 10, 16, 4, src.data(), 16, 0, 0, 0x1234);
    int inside;
    int outside;
    clipped.countIn(12, 11, 8, 1, red, &inside, &outside);
    EXPECT_EQ(inside, 8);
    EXPECT_EQ(outside, 0);
}

TEST(Drawing, NonRotatedCopyRefusesNegativeDestination)
{
    PageFixture page(64, 32, 0);
    std::vector<uint16_t> src(16, red);
    CaptureStdout();
    // A destination x of -1 refuses the whole copy with a message instead of cutting it at the
    // edge.
    copyOffscreenNonRotated(page.page(), 64, -1, 0, 4, 4, src.data(), 4, 0, 0);
    EXPECT_EQ(GetCapturedStdout(), "copyOffscreenNonRotated: out of range: dst_X: -1, dst_Y: 0, "
                                   "dst_width: 4, dst_height: 4\n");
    int inside;
    int outside;
    page.countIn(0, 0, 0, 0, red, &inside, &outside);
    EXPECT_EQ(outside, 0);
}

// A logical sub-rectangle copied between surfaces stored in device
// orientation lands on the same logical pixels in every rotation.
TEST(Drawing, RotatedCopiesKeepLogicalOrientation)
{
    for (int rotation = 0; rotation < 4; ++rotation) {
        PageFixture page(48, 32, rotation);
        // Portrait rotations store the source swapped, 12 × 20, while setPixelInBuffer still takes
        // logical coordinates.
        const bool portrait = isPortraitRotation(rotation);
        const int lw = 20;
        const int lh = 12;
        const BufferDims srcDims = portrait ? BufferDims{lh, lw} : BufferDims{lw, lh};
        std::vector<uint16_t> src(size_t(lw) * lh);
        // 1 + x + 100 × y is unique for x < 20 and never 0, so every copied pixel shows where it
        // came from.
        for (int y = 0; y < lh; ++y)
            for (int x = 0; x < lw; ++x)
                setPixelInBuffer(src.data(), srcDims, x, y, uint16_t(1 + x + 100 * y));

        // 9 × 5 logical pixels from source (6, 2) go to (3, 4), so destination (3 + i, 4 + j) must
        // hold the value of source (6 + i, 2 + j).
        copyOffscreen(page.page(), page.dims(), 3, 4, 9, 5, src.data(), srcDims, 6, 2);
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 9; ++i)
                ASSERT_EQ(page.atLogical(3 + i, 4 + j), 1 + (6 + i) + 100 * (2 + j))
                    << "rotation " << rotation;

        // The key is the colour of logical pixel (7, 3): that one stays.
        PageFixture keyed(48, 32, rotation, 0x7777);
        const uint16_t key = uint16_t(1 + 7 + 100 * 3);
        copyOffscreenKeyedRotated(keyed.page(), keyed.dims(), 1, 2, lw, lh, src.data(), srcDims,
                                  key);
        for (int y = 0; y < lh; ++y)
            for (int x = 0; x < lw; ++x)
                ASSERT_EQ(keyed.atLogical(1 + x, 2 + y),
                          (x == 7 && y == 3) ? 0x7777 : 1 + x + 100 * y)
                    << "rotation " << rotation;
    }
}

TEST(Drawing, ArgbPicturesLandRotatedWithTruncatedChannels)
{
    const int w = 7;
    const int h = 3;
    std::vector<uint32_t> picture(size_t(w) * h);
    for (int i = 0; i < w * h; ++i)
        picture[size_t(i)] = 0xFF000000u | uint32_t(i * 8) << 16 | uint32_t(i * 4) << 8 | uint32_t(i * 8);
    for (int rotation = 0; rotation < 4; ++rotation) {
        PageFixture page(40, 30, rotation);
        copyArgbToRgb565Rotated(page.page(), page.dims(), 5, 6, w, h, picture.data(), w, 0, 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int i = x + w * y;
                const uint16_t expected = uint16_t((i << 11) | (i << 5) | i);
                ASSERT_EQ(page.atLogical(5 + x, 6 + y), expected) << "rotation " << rotation;
            }
        }
    }
}

TEST(Drawing, BlendWidensDestinationByShiftOnly)
{
    uint16_t dst = 0xFFFF; // 31, 63, 31 -> 248, 252, 248
    const uint32_t src = 0x80000000u; // black at alpha 128
    blendArgbToRgb565(&dst, 1, 0, 0, 1, 1, &src, 1, 0, 0);
    // (127 x 248) / 255 = 123 -> 15; (127 x 252) / 255 = 125 -> 31
    EXPECT_EQ(dst, uint16_t(15 << 11 | 31 << 5 | 15));
}

// 7 and 3 fall below the steps of 8 and 4 and truncate to 0; 0xFFFF widens back to 248, 252, 248,
// not 255.
TEST(Drawing, ColourConversionsTruncate)
{
    EXPECT_EQ(toRgb565(QColor(255, 255, 255)), 0xFFFF);
    EXPECT_EQ(toRgb565(QColor(7, 3, 7)), 0);
    EXPECT_EQ(fromRgb565(0xFFFF), QColor(248, 252, 248));
}

// A fully transparent texture shows the colour given by the last three arguments, red here; the
// square from (10, 5) to (20, 15) fills 10 × 10 = 100 pixels, its right and bottom edges excluded.
TEST(Drawing, QuadFillsHalfOpenSpansAndTransparentTextureGivesBackground)
{
    PageFixture page(64, 32, 0);
    std::vector<uint32_t> texture(64 * 32, 0x00FFFFFFu);
    const QPoint square[] = {{10, 5}, {20, 5}, {20, 15}, {10, 15}};
    fillTexturedQuad(square, 4, texture.data(), 64, page.page(), 64, 255, 0, 0);
    int inside;
    int outside;
    page.countIn(10, 5, 10, 10, red, &inside, &outside);
    EXPECT_EQ(inside, 100);
    EXPECT_EQ(outside, 0);

    PageFixture flat(64, 32, 0);
    const QPoint line[] = {{1, 3}, {10, 3}, {20, 3}};
    // Three points on one row enclose no area, and nothing is filled.
    fillQuad(line, 3, flat.page(), 64, 255, 0, 0);
    flat.countIn(0, 0, 0, 0, red, &inside, &outside);
    EXPECT_EQ(outside, 0);

    PageFixture half(64, 32, 0);
    texture[size_t(6 * 64 + 11)] = 0x80FFFFFFu;
    const QPoint small[] = {{11, 6}, {12, 6}, {12, 7}, {11, 7}};
    // Half-transparent white over black; this blend divides by 256, where blendArgbToRgb565 above
    // divides by 255.
    fillTexturedQuad(small, 4, texture.data(), 64, half.page(), 64, 0, 0, 0);
    // (128 x 255 + 128 x 0) / 256 = 127
    EXPECT_EQ(half.at(11, 6), uint16_t(15 << 11 | 31 << 5 | 15));
}

// Every routine that takes a buffer keeps to it, whatever part of the
// drawing crosses an edge: the 7-inch canvas is larger than the panel.
TEST(Drawing, EveryRoutineClipsAtEveryEdge)
{
    const int w = 48;
    const int h = 32;
    struct Edge
    {
        int x;
        int y;
    } edges[] = {{-10, 5}, {40, 5}, {5, -10}, {5, 28}, {-10, -10}, {45, 30}};
    std::vector<uint16_t> surface(20 * 20, red);
    std::vector<uint32_t> picture(20 * 20, 0xFFFF0000u);
    std::vector<uint32_t> texture(size_t(w) * h, 0x80FF0000u);
    for (int rotation = 0; rotation < 4; ++rotation) {
        for (const Edge &e : edges) {
            PageFixture page(w, h, rotation);
            const BufferDims dims = page.dims();
            const BufferDims square = {20, 20};
            setPixelInBuffer(page.page(), dims, e.x, e.y, red);
            drawHLineToBuffer(page.page(), dims, e.x, e.y, e.x + 30, red);
            drawVLineToBuffer(page.page(), dims, e.x, e.y, e.y + 30, red);
            // Negative corners are raised to 0 here, so copyOffscreen meets the far edges only.
            copyOffscreen(page.page(), dims, e.x < 0 ? 0 : e.x, e.y < 0 ? 0 : e.y, 20, 20,
                          surface.data(), square, 0, 0);
            copyOffscreenKeyedRotated(page.page(), dims, e.x, e.y, 20, 20, surface.data(), square, 0);
            copyArgbToRgb565Rotated(page.page(), dims, e.x, e.y, 20, 20, picture.data(), 20, 0, 0);
            blendArgbToRgb565Rotated(page.page(), dims, e.x, e.y, 20, 20, picture.data(), 20, 0, 0);
            copyArgbToRgb565(page.page(), w, e.x, e.y, 20, 20, picture.data(), 20, 0, 0);
            blitBuffer(page.page(), w, e.x, e.y, 20, 20, surface.data(), 20, 0, 0, true, 0);
            const QPoint quad[] = {{e.x, e.y}, {e.x + 30, e.y}, {e.x + 30, e.y + 30}, {e.x, e.y + 30}};
            fillQuad(quad, 4, page.page(), w, 255, 0, 0);
            fillTexturedQuad(quad, 4, texture.data(), w, page.page(), w, 0, 0, 0);
            EXPECT_TRUE(page.guardsIntact()) << "rotation " << rotation << " edge " << e.x << ","
                                             << e.y;
        }
    }
}

// Values at the ends of the int range neither overflow nor write outside.
TEST(Drawing, ExtremeCoordinatesAreCutNotWrapped)
{
    // Adding a width of 16 to INT_MAX, or spanning from INT_MIN to INT_MAX, exceeds the int range;
    // every pair runs through every routine before the guards are checked.
    const int extremes[] = {INT_MIN, -100000, -1, 0, 1, 100000, INT_MAX};
    std::vector<uint16_t> surface(16 * 16, red);
    std::vector<uint32_t> picture(16 * 16, 0xFFFF0000u);
    const BufferDims square = {16, 16};
    for (int rotation = 0; rotation < 4; ++rotation) {
        PageFixture page(48, 32, rotation);
        const BufferDims dims = page.dims();
        for (int a : extremes) {
            for (int b : extremes) {
                setPixelInBuffer(page.page(), dims, a, b, red);
                drawHLineToBuffer(page.page(), dims, a, 5, b, red);
                drawVLineToBuffer(page.page(), dims, 5, a, b, red);
                drawPatternHLineToBuffer(page.page(), dims, a, b, 3, red, 0x0F0F0F0Fu);
                fillRectInBuffer(page.page(), dims, a, b, 4, 4, red);
                copyOffscreenKeyedRotated(page.page(), dims, a, b, 16, 16, surface.data(), square, 0);
                copyArgbToRgb565Rotated(page.page(), dims, a, b, 16, 16, picture.data(), 16, 0, 0);
                blitBuffer(page.page(), 48, a, b, 16, 16, surface.data(), 16, 0, 0, false, 0);
            }
        }
        EXPECT_TRUE(page.guardsIntact()) << rotation;
    }
}
