#include "view/rgb565.h"

#include <cstring>

// The bulk conversions work on eight pixels at a time in the compiler's
// generic vectors, which it maps to the processor's own (NEON on the device,
// SSE2 on a PC); no instruction set is named here.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "ARGB words are read byte by byte");

namespace {

using Argb4 = uint32_t __attribute__((vector_size(16)));
using Rgb8 = uint16_t __attribute__((vector_size(16)));
using Pairs4 = uint32_t __attribute__((vector_size(16)));
using Quads2 = uint64_t __attribute__((vector_size(16)));
using Bytes16 = uint8_t __attribute__((vector_size(16)));

const int lanes = 8;

Argb4 load4(const uint32_t *p)
{
    Argb4 v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

void store8(uint16_t *p, Rgb8 v)
{
    std::memcpy(p, &v, sizeof(v));
}

// Eight pixels, a and b in order. Split into bytes, the even bytes of the
// ARGB words are blue and red of each pixel and the odd bytes green and
// alpha; as 16-bit words that is red << 8 | blue and alpha << 8 | green, so
// every channel is one shift and one mask away from its place. The split is
// the only step across lanes, and it narrows 32 to 16 bits on the way.
Rgb8 convert8(Argb4 a, Argb4 b)
{
    const Bytes16 x = Bytes16(a);
    const Bytes16 y = Bytes16(b);
    const Rgb8 redBlue = Rgb8(__builtin_shufflevector(x, y, 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20,
                                                      22, 24, 26, 28, 30));
    const Rgb8 alphaGreen = Rgb8(__builtin_shufflevector(x, y, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19,
                                                         21, 23, 25, 27, 29, 31));
    return (redBlue & 0xF800) | ((redBlue >> 3) & 0x001F) | ((alphaGreen << 3) & 0x07E0);
}

Argb4 reversed(Argb4 v)
{
    return __builtin_shufflevector(v, v, 3, 2, 1, 0);
}

// Rows become columns: three rounds of interleaving 16-, 32- and 64-bit
// pieces of row pairs.
void transpose8(Rgb8 r[lanes])
{
    Rgb8 a[lanes];
    for (int k = 0; k < lanes; k += 2) {
        a[k] = __builtin_shufflevector(r[k], r[k + 1], 0, 8, 1, 9, 2, 10, 3, 11);
        a[k + 1] = __builtin_shufflevector(r[k], r[k + 1], 4, 12, 5, 13, 6, 14, 7, 15);
    }
    Pairs4 b[lanes];
    for (int k = 0; k < lanes; k += 4) {
        for (int j = 0; j < 2; ++j) {
            const Pairs4 p = Pairs4(a[k + j]);
            const Pairs4 q = Pairs4(a[k + 2 + j]);
            b[k + 2 * j] = __builtin_shufflevector(p, q, 0, 4, 1, 5);
            b[k + 2 * j + 1] = __builtin_shufflevector(p, q, 2, 6, 3, 7);
        }
    }
    for (int j = 0; j < 4; ++j) {
        const Quads2 p = Quads2(b[j]);
        const Quads2 q = Quads2(b[4 + j]);
        r[2 * j] = Rgb8(__builtin_shufflevector(p, q, 0, 2));
        r[2 * j + 1] = Rgb8(__builtin_shufflevector(p, q, 1, 3));
    }
}

void convertColumnsPixelwise(uint16_t *dst, long dstPitch, const uint32_t *src, long srcStep,
                          int width, int height)
{
    for (int j = 0; j < height; ++j) {
        uint16_t *d = dst + j * dstPitch;
        const uint32_t *s = src + j;
        for (int i = 0; i < width; ++i, s += srcStep)
            d[i] = Rgb565::fromArgb(*s).value();
    }
}

} // namespace

void Rgb565::fromArgbRow(uint16_t *dst, const uint32_t *src, int count)
{
    int i = 0;
    for (; i + lanes <= count; i += lanes)
        store8(dst + i, convert8(load4(src + i), load4(src + i + 4)));
    for (; i < count; ++i)
        dst[i] = fromArgb(src[i]).value();
}

void Rgb565::fromArgbRowReversed(uint16_t *dst, const uint32_t *src, int count)
{
    int i = 0;
    for (; i + lanes <= count; i += lanes)
        store8(dst + i, convert8(reversed(load4(src - i - 3)), reversed(load4(src - i - 7))));
    for (; i < count; ++i)
        dst[i] = fromArgb(src[-i]).value();
}

// Eight by eight blocks: eight source runs converted as rows, turned into
// columns, stored as eight destination rows; the edges pixel by pixel. The
// blocks go down the destination, so each source run is read on from where
// the block before left it.
void Rgb565::fromArgbColumns(uint16_t *dst, long dstPitch, const uint32_t *src, long srcStep,
                             int width, int height)
{
    const int fullWidth = width - width % lanes;
    const int fullHeight = height - height % lanes;
    for (int i = 0; i < fullWidth; i += lanes) {
        for (int j = 0; j < fullHeight; j += lanes) {
            Rgb8 rows[lanes];
            const uint32_t *s = src + i * srcStep + j;
            for (int k = 0; k < lanes; ++k, s += srcStep)
                rows[k] = convert8(load4(s), load4(s + 4));
            transpose8(rows);
            uint16_t *d = dst + j * dstPitch + i;
            for (int k = 0; k < lanes; ++k, d += dstPitch)
                store8(d, rows[k]);
        }
    }
    convertColumnsPixelwise(dst + fullWidth, dstPitch, src + fullWidth * srcStep, srcStep,
                            width - fullWidth, height);
    convertColumnsPixelwise(dst + fullHeight * dstPitch, dstPitch, src + fullHeight, srcStep,
                            fullWidth, height - fullHeight);
}
