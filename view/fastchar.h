#ifndef VIEW_FASTCHAR_H
#define VIEW_FASTCHAR_H

#include <cstdint>
#include <vector>

// One glyph of a FastFont: the lit pixels of its 2s x 2s box and its advance.
class FastChar
{
public:
    FastChar(int pixelSize, int advance);
    virtual ~FastChar() = default;

    // Offsets of the lit pixels, x and y split.
    void addPixel(int x, int y);

    int count() const { return m_count; }
    int advance() const { return m_advance; }
    int pixelSize() const { return m_pixelSize; }
    const int *xs() const { return m_xs.data(); }
    const int *ys() const { return m_ys.data(); }
    // Index offsets of the lit pixels in a buffer where one pixel right is
    // stepX and one pixel down is stepY; kept for the last steps asked for.
    const long *deviceOffsets(long stepX, long stepY) const;
    const uint8_t *bitmap() const { return m_bitmap; }
    void setBitmap(const uint8_t *bitmap) { m_bitmap = bitmap; }

private:
    int m_count = 0;
    std::vector<int> m_xs;
    std::vector<int> m_ys;
    int m_advance;
    int m_pixelSize;
    const uint8_t *m_bitmap = nullptr;
    mutable std::vector<long> m_offsets;
    mutable long m_offsetStepX = 0;
    mutable long m_offsetStepY = 0;
};

#endif
