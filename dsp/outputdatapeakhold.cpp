/*
 * Holds the highest recent level word. A word at or above the held one replaces it and restarts a
 * countdown of hold-time frames. Lower words count it down, and once the countdown is zero each
 * lower word takes over.
 */
#include "dsp/outputdatapeakhold.h"

#include "config/globalconfig.h"
#include "utility/dspvalueformat.h"

namespace {

const int manualResetMode = 7;

// Seconds by PeakholdFallbackTime value: off and manual reset count 1 s
// where a counter is still computed.
const int holdSeconds[] = {1, 1, 2, 4, 10, 20, 30, 1};

} // namespace

void OutputDataPeakHold::reset()
{
    m_heldValue = 0;
    m_counter = 0;
}

void OutputDataPeakHold::setFallbackTime(int mode)
{
    m_mode = mode;
}

void OutputDataPeakHold::update(int word)
{
    // Mode 0 holds nothing.
    if (m_mode == 0) {
        m_heldValue = word;
        return;
    }
    if (comparableDspWord(word) >= comparableDspWord(m_heldValue)) {
        m_heldValue = word;
        m_counter = calculatePeakholdCounter(m_mode);
    } else if (m_counter != 0 || m_mode == manualResetMode) {
        --m_counter;
    } else {
        m_heldValue = word;
    }
}

int OutputDataPeakHold::convertToSeconds(int mode)
{
    const int count = int(sizeof(holdSeconds) / sizeof(holdSeconds[0]));
    return mode >= 0 && mode < count ? holdSeconds[mode] : 1;
}

int OutputDataPeakHold::calculatePeakholdCounter(int mode)
{
    return convertToSeconds(mode) * int(globalConfig.getFrameRate() + 0.5f);
}
