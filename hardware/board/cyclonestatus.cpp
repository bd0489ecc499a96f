/*
 * Range-checked reads of CycloneStatus's tables: each getter hands its array to entry(), which
 * yields the element as an int, or 0 (false for SDI groups) for a negative or too-large index.
 */
#include "hardware/board/cyclonestatus.h"

namespace {

template <typename T, int N>
int entry(const T (&table)[N], int index)
{
    return index >= 0 && index < N ? int(table[index]) : 0;
}

} // namespace

int CycloneStatus::statusByte(int index) const
{
    return entry(statusBytes, index);
}

int CycloneStatus::hwStatusByte(int index) const
{
    return entry(hwStatus, index);
}

int CycloneStatus::phaseByte(int pair) const
{
    return entry(phase, pair);
}

int CycloneStatus::frequencyCounter(int pair) const
{
    return entry(freqCounter, pair);
}

bool CycloneStatus::isSdiGroupPresent(int group) const
{
    return entry(sdiGroupPresent, group) != 0;
}
