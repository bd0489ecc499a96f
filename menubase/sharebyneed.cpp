/*
 * Splits a row's width among buttons. For example, needs 20 and 70 in 101 pixels: 70 exceeds the
 * share of 50 but the total of 90 fits, so the 11 left split 6 and 5, giving 26 and 75.
 */
#include "menubase/sharebyneed.h"

#include <algorithm>
#include <numeric>

std::vector<int> equalParts(int room, int n)
{
    if (n <= 0)
        return {};
    std::vector<int> parts(size_t(n), room / n);
    // For example, 10 in 3 parts gives 4, 3 and 3.
    parts.front() += room - n * (room / n);
    return parts;
}

bool everyNeedFitsAShare(const std::vector<int> &needs, int room)
{
    return !needs.empty() && *std::max_element(needs.begin(), needs.end()) <= room / int(needs.size());
}

std::vector<int> shareByNeed(const std::vector<int> &needs, int room)
{
    const int n = int(needs.size());
    if (n == 0 || room < 0)
        return {};
    const int total = std::accumulate(needs.begin(), needs.end(), 0);
    if (total > room)
        return {};
    if (everyNeedFitsAShare(needs, room))
        return equalParts(room, n);
    std::vector<int> widths = equalParts(room - total, n);
    for (size_t i = 0; i < needs.size(); ++i)
        widths[i] += needs[i];
    return widths;
}
