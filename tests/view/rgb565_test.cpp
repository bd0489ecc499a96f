/*
 * Tests Rgb565 conversion: single colours are truncated to 5, 6 and 5 bits and widened back by
 * shifting, with alpha ignored. The row and column converters, forward and reversed, must match
 * the per-pixel conversion word for word at every size tried. A guard word after each output shows
 * that nothing past the run is written. A fixed pseudo-random ARGB picture supplies inputs in
 * which every bit changes.
 */
#include "view/rgb565.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// ARGB words in which every bit of every channel varies.
std::vector<uint32_t> noisyPicture(size_t n)
{
    // A linear congruential step with a fixed seed, so every run sees the same words. The xor
    // folds high bits into the low ones, which vary little on their own.
    std::vector<uint32_t> words(n);
    uint32_t state = 0x12345678u;
    for (uint32_t &w : words) {
        state = state * 1664525u + 1013904223u;
        w = state ^ (state >> 13);
    }
    return words;
}

// Fills every output word before conversion; any word still holding it afterwards was never
// written.
const uint16_t guard = 0xA5A5;

} // namespace

// Truncation drops the low bits: (7, 3, 7) gives 0, (8, 4, 8) gives 1 << 11 | 1 << 5 | 1 = 0x0821,
// and (0x34, 0x56, 0x78) gives 6 << 11 | 21 << 5 | 15 = 0x32AF.
TEST(Rgb565, ConvertsByTruncatingAndWidensByShifting)
{
    struct Case
    {
        int red, green, blue;
        uint16_t value;
    } channels[] = {
        {255, 255, 255, 0xFFFF},
        {7, 3, 7, 0x0000},
        {8, 4, 8, 0x0821},
        {255, 0, 0, 0xF800},
        {0, 255, 0, 0x07E0},
        {0, 0, 255, 0x001F},
        {0x34, 0x56, 0x78, 0x32AF},
    };
    for (const Case &c : channels) {
        EXPECT_EQ(Rgb565::fromRgb(c.red, c.green, c.blue).value(), c.value);
        const uint32_t rgb = uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | uint32_t(c.blue);
        // Alpha plays no part.
        EXPECT_EQ(Rgb565::fromArgb(rgb).value(), c.value);
        EXPECT_EQ(Rgb565::fromArgb(0xFF000000u | rgb).value(), c.value);
        const Rgb565 back(c.value);
        // Widening shifts back without filling the low bits, so it returns the channel masked to
        // its kept bits.
        EXPECT_EQ(back.red(), c.red & 0xF8);
        EXPECT_EQ(back.green(), c.green & 0xFC);
        EXPECT_EQ(back.blue(), c.blue & 0xF8);
        EXPECT_EQ(back.toArgb(), 0xFF000000u | uint32_t(c.red & 0xF8) << 16
                                     | uint32_t(c.green & 0xFC) << 8 | uint32_t(c.blue & 0xF8));
    }
}

// The runs work on blocks of pixels; every length, and every part left
// over after the blocks, gives what the pixel conversion gives, and nothing
// past the run is written.
TEST(Rgb565, RowsGiveThePixelConversionAtEveryLength)
{
    // Lengths 0 to 40 cover every remainder after whole blocks. The forward run starts at word 3,
    // and the reversed run reads from word 50 downward, which stays in the picture for n up to 40.
    // Each output has one extra word that must keep the guard.
    const std::vector<uint32_t> picture = noisyPicture(64);
    for (int n = 0; n <= 40; ++n) {
        std::vector<uint16_t> forward(size_t(n) + 1, guard);
        Rgb565::fromArgbRow(forward.data(), picture.data() + 3, n);
        std::vector<uint16_t> backward(size_t(n) + 1, guard);
        Rgb565::fromArgbRowReversed(backward.data(), picture.data() + 50, n);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(forward[size_t(i)], Rgb565::fromArgb(picture[size_t(3 + i)]).value())
                << "length " << n << " pixel " << i;
            ASSERT_EQ(backward[size_t(i)], Rgb565::fromArgb(picture[size_t(50 - i)]).value())
                << "length " << n << " pixel " << i;
        }
        EXPECT_EQ(forward[size_t(n)], guard) << n;
        EXPECT_EQ(backward[size_t(n)], guard) << n;
    }
}

// Source runs becoming destination columns, in blocks and in the edges
// beside and below them, read forwards and backwards through the source.
TEST(Rgb565, ColumnsGiveThePixelConversionAtEverySize)
{
    // Widths and heights near 8 and 16, plus odd ones, with a source pitch of 40 words and both
    // signs of step.
    const int sizes[] = {1, 7, 8, 9, 16, 21};
    const int pitch = 40;
    const std::vector<uint32_t> picture = noisyPicture(size_t(pitch) * 24);
    for (int width : sizes) {
        for (int height : sizes) {
            for (long step : {long(pitch), -long(pitch)}) {
                const int dstPitch = width + 3;
                std::vector<uint16_t> dst(size_t(dstPitch) * (height + 1), guard);
                // For a negative step the start lies on source row width - 1, so start[i x step +
                // j] still reaches rows width - 1 down to 0. The +2 offsets the columns. Each
                // destination row has 3 guard words beyond the width, and there is one whole guard
                // row below.
                const uint32_t *start = picture.data() + (step < 0 ? (width - 1) * pitch : 0) + 2;
                Rgb565::fromArgbColumns(dst.data(), dstPitch, start, step, width, height);
                for (int j = 0; j <= height; ++j) {
                    for (int i = 0; i < dstPitch; ++i) {
                        const uint16_t expected = (i < width && j < height)
                                                      ? Rgb565::fromArgb(start[i * step + j]).value()
                                                      : guard;
                        ASSERT_EQ(dst[size_t(j) * dstPitch + i], expected)
                            << width << " x " << height << " step " << step << " at " << i << ","
                            << j;
                    }
                }
            }
        }
    }
}
