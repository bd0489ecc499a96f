#ifndef VIEW_RGB565_H
#define VIEW_RGB565_H

#include <cstdint>

// A pixel of the display: red in bits 15 to 11, green in bits 10 to 5, blue
// in bits 4 to 0. Conversions truncate: 8-bit channels keep their top bits,
// and going back to 8 bits shifts them up without filling the low bits.
class Rgb565
{
public:
    constexpr Rgb565() = default;
    constexpr explicit Rgb565(uint16_t value) : m_value(value) {}

    // From 8-bit channels.
    static constexpr Rgb565 fromRgb(int red, int green, int blue)
    {
        return Rgb565(uint16_t(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3)));
    }
    // From 0xAARRGGBB (alpha ignored) or 0xRRGGBB.
    static constexpr Rgb565 fromArgb(uint32_t argb)
    {
        return Rgb565(
            uint16_t(((argb >> 8) & 0xF800) | ((argb >> 5) & 0x07E0) | ((argb >> 3) & 0x001F)));
    }

    constexpr uint16_t value() const { return m_value; }
    constexpr int red() const { return (m_value >> 11) << 3; }
    constexpr int green() const { return ((m_value >> 5) & 63) << 2; }
    constexpr int blue() const { return (m_value & 31) << 3; }
    // Opaque 0xFFRRGGBB.
    constexpr uint32_t toArgb() const
    {
        return 0xFF000000u | uint32_t(red()) << 16 | uint32_t(green()) << 8 | uint32_t(blue());
    }

    // The same conversion for runs of pixels, vectorised:
    // dst[i] = fromArgb(src[i]) for i < count.
    static void fromArgbRow(uint16_t *dst, const uint32_t *src, int count);
    // dst[i] = fromArgb(src[-i]): a row read backwards from src.
    static void fromArgbRowReversed(uint16_t *dst, const uint32_t *src, int count);
    // dst[j * dstPitch + i] = fromArgb(src[i * srcStep + j]) for i < width,
    // j < height: runs of the source become columns of the destination.
    static void fromArgbColumns(uint16_t *dst, long dstPitch, const uint32_t *src, long srcStep,
                                int width, int height);

private:
    uint16_t m_value = 0;
};

constexpr bool operator==(Rgb565 a, Rgb565 b)
{
    return a.value() == b.value();
}

constexpr bool operator!=(Rgb565 a, Rgb565 b)
{
    return !(a == b);
}

#endif
