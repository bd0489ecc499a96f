#include "instrumentview/peakholdcalculator.h"

#include "instrumentview/peakholdtime.h"

#include <algorithm>
#include <climits>

namespace {

const int manualResetMode = 7;
const float fullScaleWord = 8388607.0f;

} // namespace

PeakHoldCalculator::PeakHoldCalculator()
    : m_mode(1)
    , m_markPosition(0)
    , m_heldValue(0)
    , m_heldLevel(0)
    , m_counter(0)
    , m_length(0)
    , m_follow(false)
{
    reset();
}

void PeakHoldCalculator::reset()
{
    m_heldLevel = 0;
    m_counter = 0;
    m_markPosition = m_length;
}

int PeakHoldCalculator::markFor(int level) const
{
    // Single precision as the bar itself maps its level; the product stays
    // far inside the int range for any word and bar length.
    const float lit = float(level) / fullScaleWord * float(m_length);
    int mark = m_length - int(std::clamp(lit, float(INT_MIN / 2), float(INT_MAX / 2)));
    mark = std::min(mark, m_length - 1);
    return std::max(mark, 1);
}

void PeakHoldCalculator::update(int level, int value)
{
    const int mark = markFor(level);
    if (level < m_heldLevel) {
        if (m_counter != 0 || m_mode == manualResetMode) {
            // In manual mode the counter runs below 0 and the hold never
            // ends by itself; it stops at the bottom of the range.
            if (m_counter != INT_MIN)
                --m_counter;
        } else {
            m_heldValue = value;
            m_heldLevel = level;
            m_markPosition = mark;
        }
    } else {
        m_heldValue = value;
        m_heldLevel = level;
        m_markPosition = mark;
        m_counter = calculatePeakholdCounter(m_mode);
    }
    if (m_follow)
        m_markPosition = mark;
    m_markPosition = std::max(std::min(m_markPosition, m_length - 1), 0);
}
