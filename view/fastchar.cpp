/*
 * Collects a glyph's lit pixels as parallel x and y lists, and on demand derives buffer index
 * offsets from them, cached for the last pair of steps.
 */
#include "view/fastchar.h"

#include <cstddef>

FastChar::FastChar(int pixelSize, int advance)
    : m_advance(advance)
    , m_pixelSize(pixelSize)
{
}

void FastChar::addPixel(int x, int y)
{
    m_xs.push_back(x);
    m_ys.push_back(y);
    ++m_count;
}

const long *FastChar::deviceOffsets(long stepX, long stepY) const
{
    // Recomputed after added pixels or changed steps: pixel (3, 5) with steps 1 and 480 gives
    // 2403.
    if (m_offsets.size() != size_t(m_count) || stepX != m_offsetStepX || stepY != m_offsetStepY) {
        m_offsets.resize(size_t(m_count));
        for (int k = 0; k < m_count; ++k)
            m_offsets[size_t(k)] = m_xs[size_t(k)] * stepX + m_ys[size_t(k)] * stepY;
        m_offsetStepX = stepX;
        m_offsetStepY = stepY;
    }
    return m_offsets.data();
}
