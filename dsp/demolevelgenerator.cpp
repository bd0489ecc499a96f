#include "dsp/demolevelgenerator.h"

#include <cstdlib>

namespace {

// A fresh draw in [0, 1): the C library's generator (31 bits on the device's
// and the PC's C library) scaled by 2^-31.
float draw()
{
    return float(std::rand()) * (1.0f / 2147483648.0f);
}

} // namespace

void DemoLevelGenerator::step()
{
    const Ranges &r = *m_ranges;
    m_level += m_step * m_direction;
    if (m_level < m_lower) {
        m_level = m_lower;
        m_direction = -m_direction;
        m_upper = m_lower + draw() * (1.0f - m_lower);
        m_step = draw() * r.risingSpan + r.risingMinimum;
    }
    if (m_level > m_upper) {
        m_level = m_upper;
        m_direction = -m_direction;
        m_lower = float(double(draw() * r.lowerShare * (1.0f - m_upper)) + double(r.lowerFloor * m_upper));
        const double span = r.fallingSpan != 0.0f ? double(draw() * r.fallingSpan) : 0.0;
        m_step = float(span + r.fallingMinimum);
    }
}

void DemoLevelGenerator::restart()
{
    *this = DemoLevelGenerator(*m_ranges);
}
