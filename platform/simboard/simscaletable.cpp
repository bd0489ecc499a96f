/*
 * Turns a meter's scale table of (level, position) word pairs into points in dB relative to a
 * reference. Levels then map to bar positions by piecewise-linear interpolation in dB, and
 * positions map back to levels the same way.
 */
#include "platform/simboard/simscaletable.h"

#include "platform/boardinterface/dspwords.h"

#include <algorithm>
#include <cmath>

namespace {

const int HeaderWords = 8;
const int FallbackWord = 4;

} // namespace

void SimScaleTable::load(const uint32_t *words, int count, double referenceDb)
{
    m_points.clear();
    // Header word 4 is the fall-back step; a negative value, or a table too short to hold it,
    // gives 0.
    m_fallbackStep = count > FallbackWord ? std::max(0, int32_t(words[FallbackWord])) : 0;
    for (int i = HeaderWords; i + 1 < count; i += 2) {
        const int32_t level = int32_t(words[i]);
        const int32_t position = int32_t(words[i + 1]);
        // A last pair of full scale at full scale closes the table and makes no point; levels of
        // zero or below have no logarithm and are skipped.
        const bool closing = i + 2 >= count && level == DspWords::FullScale
                             && position == DspWords::FullScale;
        if (closing || level <= 0)
            continue;
        // Example: level FullScale/10 with reference 0 gives a point at -20 dB.
        m_points.push_back({20.0 * std::log10(double(level) / DspWords::FullScale) - referenceDb, double(position)});
    }
}

int32_t SimScaleTable::position(double level) const
{
    if (m_points.empty() || !(level > 0.0))
        return 0;
    const double db = 20.0 * std::log10(level);
    size_t k = 0;
    while (k < m_points.size() && m_points[k].db < db)
        ++k;
    double position;
    // Louder than every point pins to the last position; quieter than the first point reads 0; an
    // exact match takes that point's position.
    if (k == m_points.size()) {
        position = m_points.back().position;
    } else if (k == 0 || m_points[k].db == db) {
        position = k == 0 && m_points[0].db != db ? 0.0 : m_points[k].position;
    } else {
        const Point &a = m_points[k - 1];
        const Point &b = m_points[k];
        position = a.position + (b.position - a.position) * (db - a.db) / (b.db - a.db);
    }
    return int32_t(std::clamp(position, 0.0, double(DspWords::FullScale)));
}

double SimScaleTable::level(int32_t position) const
{
    if (m_points.empty() || position < m_points.front().position)
        return 0.0;
    // Starting at 1 keeps k - 1 valid; positions beyond the last point return the last point's
    // level.
    size_t k = 1;
    while (k < m_points.size() && m_points[k].position < position)
        ++k;
    if (k == m_points.size())
        return std::pow(10.0, m_points.back().db / 20.0);
    const Point &a = m_points[k - 1];
    const Point &b = m_points[k];
    // Two points at the same position take the lower one's dB, so there is no division by zero.
    const double db = b.position > a.position ? a.db + (b.db - a.db) * (position - a.position) / (b.position - a.position)
                                              : a.db;
    return std::pow(10.0, db / 20.0);
}
